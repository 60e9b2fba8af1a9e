// MOB_OUTLET: what creatures ask of the game that runs them, which registers itself: texts for
// the pop-up panel and shops to open.
#pragma once

#include "core/buf.h"
#include "defs/glbdef.h"

class MOB_OUTLET
{
  public:
    virtual ~MOB_OUTLET() = default;
    // Called on the thread that runs the creatures. Unless overridden, they are dropped.
    virtual void popupText(BUF text);
    virtual void shopRequest(MOB_NAMES shopkeeper);
};

// Not owned. The unregistering drops outlet only if it is still the one registered.
void mob_registerOutlet(MOB_OUTLET *outlet);
void mob_unregisterOutlet(MOB_OUTLET *outlet);
// The registered outlet, or one that drops everything (a level run by a test or a tool).
MOB_OUTLET &mob_outlet();
