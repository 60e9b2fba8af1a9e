// VIEW_HOOK: what the engine asks of the world view, without knowing the interface.
#pragma once

class VIEW_HOOK
{
  public:
    virtual ~VIEW_HOOK() = default;
    // Called on the engine thread; the implementation hands it to the interface thread.
    virtual void fadeFromWhite() = 0;
};

// Not owned; null unregisters. Without one the engine asks for nothing.
void engine_registerViewHook(VIEW_HOOK *hook);
