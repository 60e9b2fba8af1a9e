// VIEW_HOOK: what the engine asks of the world view, without knowing the interface.
#pragma once

class VIEW_HOOK
{
  public:
    virtual ~VIEW_HOOK() = default;
    // Called on the engine thread; the implementation hands it to the interface thread.
    virtual void fadeFromWhite() = 0;
};
