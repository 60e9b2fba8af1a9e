// UPCALL: the one way a lower layer calls up. It declares an interface; the layer above
// registers its implementation (null unregisters) and the lower layer calls whichever is there.
#pragma once

#include <atomic>

template <class INTERFACE> class UPCALL
{
  public:
    // Not owned. The registrant unregisters before it goes, while nothing calls.
    static void registerImpl(INTERFACE *impl) { theImpl.store(impl, std::memory_order_release); }
    // Unregisters impl only if it is still the one registered.
    static void unregisterImpl(INTERFACE *impl)
    {
        theImpl.compare_exchange_strong(impl, nullptr, std::memory_order_acq_rel);
    }
    // Null while none is registered.
    static INTERFACE *get() { return theImpl.load(std::memory_order_acquire); }

  private:
    static inline std::atomic<INTERFACE *> theImpl{nullptr};
};
