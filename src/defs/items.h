// Item kinds: look, stacking, timing, weapon, bow and armour values and kind flags of each.
#pragma once

#include <cstdint>

#include "defs/enums.h"

struct ITEM_DEF {
    // For rings and potions the name of the appearance.
    const char *name;
    // Reported when the item is added to or removed from a creature; null for none.
    const char *gainmsg;
    const char *lossmsg;
    const char *meleeverb;
    const char *rangedverb;
    // Heartbeats until a new item expires; -1 for never.
    std::int16_t timer;
    std::int16_t spawnweight;
    // Least depth at which the kind is made at random.
    std::int16_t level;
    // Non-zero makes the item armour.
    std::int16_t ac;
    std::int16_t repaircost;
    unsigned char symbol;
    ATTR_NAMES attr;
    // Stack size of a new item.
    std::uint8_t count;
    // Melee damage is uniform on 0..2*meleespread plus meleebonus; either non-zero makes a weapon.
    std::uint8_t meleespread;
    std::uint8_t meleebonus;
    // Percent: at most 100 thins the blows, above it adds a chance of a second blow.
    std::uint8_t accuracy;
    std::uint8_t range;
    // Ranged damage is uniform on 0..2*rangedspread plus the best of three rolls on
    // 0..rangedroll; either non-zero makes a bow.
    std::uint8_t rangedspread;
    std::uint8_t rangedroll;
    std::uint8_t area;
    unsigned char rangedsymbol;
    ATTR_NAMES rangedattr;
    // Consumed by each of the avatar's shots; ITEM_NONE for none.
    ITEM_NAMES ammo;

    // A condition carried in the inventory rather than a thing.
    bool status : 1;
    // Not inflicted by melee on a victim who already has it.
    bool single : 1;
    bool food : 1;
    bool potion : 1;
    bool ring : 1;
    bool : 1;
    bool nostack : 1;
    bool startsbroken : 1;
    // A creature keeps only one of the kind.
    bool onlyone : 1;
};

extern const ITEM_DEF glb_itemdefs[];
