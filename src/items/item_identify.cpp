// Identification: the shuffled potion and ring classes of each game and what is known of them.
#include "items/item.h"

#include "core/assert.h"
#include "core/rand.h"

std::atomic<bool> glbItemIded[NUM_ITEMS];
std::atomic<int> glbItemMagicClass[NUM_ITEMS];

namespace
{
// Kinds for which flag holds, in table order.
int collectKinds(bool (*flag)(const ITEM_DEF &), int kinds[NUM_ITEMS])
{
    int n = 0;
    for (int k = 0; k < NUM_ITEMS; k++)
        if (flag(glb_itemdefs[k]))
            kinds[n++] = k;
    return n;
}

// Class 0 (water, the plain ring) is never dealt: every appearance does something.
void dealClasses(const int *kinds, int n)
{
    int shuffled[NUM_ITEMS];
    for (int i = 0; i < n; i++)
        shuffled[i] = kinds[i];
    rand_shuffle(shuffled, n);
    for (int i = 0; i < n; i++)
        glbItemMagicClass[shuffled[i]].store(i + 1, std::memory_order_relaxed);
}
} // namespace

void ITEM::initSystem()
{
    for (int k = 0; k < NUM_ITEMS; k++) {
        glbItemIded[k].store(false, std::memory_order_relaxed);
        glbItemMagicClass[k].store(0, std::memory_order_relaxed);
    }
    int kinds[NUM_ITEMS];
    int n = collectKinds([](const ITEM_DEF &def) { return bool(def.potion); }, kinds);
    if (n > NUM_POTIONS - 1)
        ORC_ASSERT(!"Too many mundane potions");
    if (n < NUM_POTIONS - 1)
        ORC_ASSERT(!"Not enough mundane potions");
    dealClasses(kinds, n);

    n = collectKinds([](const ITEM_DEF &def) { return bool(def.ring); }, kinds);
    if (n > NUM_RINGS - 1)
        ORC_ASSERT(!"Too many mundane rings");
    if (n < NUM_RINGS - 1)
        ORC_ASSERT(!"Not enough mundane rings");
    dealClasses(kinds, n);
}

int ITEM::getMagicClass() const
{
    return glbItemMagicClass[myDefinition].load(std::memory_order_relaxed);
}

bool ITEM::isMagicClassKnown() const
{
    return glbItemIded[myDefinition].load(std::memory_order_relaxed);
}

void ITEM::markMagicClassKnown()
{
    glbItemIded[myDefinition].store(true, std::memory_order_relaxed);
}
