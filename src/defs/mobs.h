// Creature kinds: attacks, looks, statistics, behaviour and abilities of each.
#pragma once

#include <cstdint>

#include "core/dice.h"
#include "defs/enums.h"

struct MOB_DEF {
    const char *name;
    // Natural melee attack, used when no weapon is wielded.
    const char *meleeweapon;
    const char *meleeverb;
    DICE meleedice;
    // Natural ranged attack, used when no bow is ready; the verb serves every shot.
    const char *rangedweapon;
    const char *rangedverb;
    DICE rangeddice;
    unsigned char symbol;
    ATTR_NAMES attr;
    // Look while the delusion lasts, for kinds with deludedorc.
    unsigned char deludedsymbol;
    ATTR_NAMES deludedattr;
    // Percent of natural melee attacks whose rolled damage counts; the rest deal 0.
    std::uint8_t meleechance;
    // Status item every surviving melee victim receives; ITEM_NONE for none.
    ITEM_NAMES meleeitem;
    ELEMENT_NAMES meleeelement;
    std::uint8_t rangedrange;
    unsigned char rangedsymbol;
    ATTR_NAMES rangedattr;
    std::uint8_t rangedchance;
    ELEMENT_NAMES rangedelement;
    std::uint8_t maxhp;
    std::uint8_t maxmp;
    // First depth at which the kind is made at random; 0 for never.
    std::uint8_t level;
    std::uint8_t spawnweight;
    AI_NAMES ai;
    std::uint8_t sightrange;

    bool deludedorc : 1;
    bool villager : 1;
    bool hasranged : 1;
    bool slow : 1;
    bool fast : 1;
    bool lifedrain : 1;
    bool : 1;
    bool regenerates : 1;
    bool passwall : 1;
    bool digger : 1;
    bool engulfer : 1;
    bool breeder : 1;
    bool thief : 1;
    bool leaper : 1;
    bool : 1;
    bool : 1;
};

extern const MOB_DEF glb_mobdefs[];
