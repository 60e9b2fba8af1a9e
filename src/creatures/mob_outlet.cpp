// MOB_OUTLET: the outlet that drops what creatures ask for, and the registered one.
#include "creatures/mob_outlet.h"

#include "core/upcall.h"

void MOB_OUTLET::popupText(BUF) {}

void MOB_OUTLET::shopRequest(MOB_NAMES) {}

void mob_registerOutlet(MOB_OUTLET *outlet)
{
    UPCALL<MOB_OUTLET>::registerImpl(outlet);
}

void mob_unregisterOutlet(MOB_OUTLET *outlet)
{
    UPCALL<MOB_OUTLET>::unregisterImpl(outlet);
}

MOB_OUTLET &mob_outlet()
{
    static MOB_OUTLET dropping;
    MOB_OUTLET *outlet = UPCALL<MOB_OUTLET>::get();
    return outlet ? *outlet : dropping;
}
