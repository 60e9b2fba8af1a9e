// The unique-id counter that items and creatures share.
#include "items/item.h"

std::atomic<int> glbUniqueId{0};

int glb_allocUID()
{
    return glbUniqueId.fetch_add(1, std::memory_order_relaxed);
}

void glb_reportUID(int id)
{
    int next = glbUniqueId.load(std::memory_order_relaxed);
    while (id >= next &&
           !glbUniqueId.compare_exchange_weak(next, id + 1, std::memory_order_relaxed)) {
    }
}
