// MOB_OUTLET: what creatures ask of the game that runs them, which registers itself: texts for
// the pop-up panel and shops to open.
#pragma once

#include "core/buf.h"
#include "core/upcall.h"
#include "defs/glbdef.h"

class MOB_OUTLET
{
  public:
    virtual ~MOB_OUTLET() = default;
    // Called on the thread that runs the creatures.
    virtual void popupText(BUF text) = 0;
    virtual void shopRequest(MOB_NAMES shopkeeper) = 0;
};

// Both go nowhere while no outlet is registered (a level run by a test or a tool).
inline void mob_popup(const BUF &text)
{
    if (MOB_OUTLET *outlet = UPCALL<MOB_OUTLET>::get())
        outlet->popupText(text);
}

inline void mob_requestShop(MOB_NAMES shopkeeper)
{
    if (MOB_OUTLET *outlet = UPCALL<MOB_OUTLET>::get())
        outlet->shopRequest(shopkeeper);
}
