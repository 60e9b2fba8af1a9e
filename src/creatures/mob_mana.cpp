// MOB: what spent mana does to the world: every 25 of a kind snows in the pass, kills a field
// with frost or makes a villager sick.
#include "creatures/mob.h"

#include "core/rand.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"

namespace
{
void snowInPass(MAP *map)
{
    POS pass = map->getRandomTile(TILE_SNOWYPASS);
    if (!pass.valid())
        return;
    for (int d = 0; d < 4; d++) {
        POS next = pass.delta4Direction(d);
        if (next.tile() == TILE_SNOW || next.tile() == TILE_GRASS_B)
            next.setTile(TILE_SNOWYPASS);
    }
}

void frostKillsField(MAP *map)
{
    POS field = map->getRandomTile(TILE_FIELD);
    if (field.valid())
        field.setTile(TILE_DEADFIELD);
}

MOB *firstHealthy(const PTRLIST<MOB *> &mobs, bool (*eligible)(const MOB *))
{
    for (int i = 0; i < mobs.entries(); i++)
        if (eligible(mobs(i)) && !mobs(i)->hasItem(ITEM_SICK))
            return mobs(i);
    return nullptr;
}
} // namespace

// The farmer falls sick first, and goes to the healer; once every farmer is sick, any villager.
void MOB::spreadSickness(MAP *map)
{
    PTRLIST<MOB *> all;
    map->getAllMobs(all);
    MOB *farmer = firstHealthy(all, [](const MOB *m) { return m->getDefinition() == MOB_FARMER; });
    if (farmer) {
        farmer->addItem(ITEM::create(ITEM_SICK));
        PTRLIST<MOB *> healers;
        if (map->getAllMobsOfType(healers, MOB_HEALER))
            farmer->myHome = healers(0)->getPos();
        return;
    }
    if (MOB *villager = firstHealthy(all, [](const MOB *m) { return m->getDef().deludedorc; }))
        villager->addItem(ITEM::create(ITEM_SICK));
}

void MOB::triggerManaUse(SPELL_NAMES spell, int amount)
{
    bool fire = spell == SPELL_FIREBALL || spell == SPELL_FIRESTORM;
    // The two fire spells share one count.
    int before = glbManaSpent[spell];
    if (fire)
        before += glbManaSpent[spell == SPELL_FIREBALL ? SPELL_FIRESTORM : SPELL_FIREBALL];
    glbManaSpent[spell] += amount;
    MAP *map = getMap();
    if (before / 25 == (before + amount) / 25 || !map)
        return;
    switch (spell) {
    case SPELL_PORTAL:
        snowInPass(map);
        glbQuestActive[0] = true;
        break;
    case SPELL_FIREBALL:
    case SPELL_FIRESTORM:
        frostKillsField(map);
        glbQuestActive[1] = true;
        break;
    case SPELL_HEAL:
        spreadSickness(map);
        glbQuestActive[2] = true;
        break;
    case SPELL_NONE:
    case NUM_SPELLS:
        break;
    }
}
