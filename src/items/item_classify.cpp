// ITEM classification and statistics, read from the kind's row.
#include "items/item.h"

namespace
{
// The row is shared by all items of the kind, so the statistics below ignore an item's own state,
// such as being broken.
const ITEM_DEF &defOf(ITEM_NAMES kind)
{
    return glb_itemdefs[kind];
}
} // namespace

bool ITEM::isPotion() const
{
    return defOf(myDefinition).potion;
}

bool ITEM::isRing() const
{
    return defOf(myDefinition).ring;
}

bool ITEM::isFood() const
{
    return defOf(myDefinition).food;
}

bool ITEM::isMelee() const
{
    const ITEM_DEF &def = defOf(myDefinition);
    // Either value is enough: a weapon with no spread but a bonus still does fixed damage.
    return def.meleespread || def.meleebonus;
}

bool ITEM::isRanged() const
{
    const ITEM_DEF &def = defOf(myDefinition);
    return def.rangedspread || def.rangedroll;
}

bool ITEM::isArmour() const
{
    // A negative value counts as armour too.
    return defOf(myDefinition).ac != 0;
}

int ITEM::getAC() const
{
    return defOf(myDefinition).ac;
}

void ITEM::getWeaponStats(int &spread, int &accuracy, int &bonus) const
{
    const ITEM_DEF &def = defOf(myDefinition);
    // Spread is half the width of the roll: getMeleeDPDF goes from 0 to 2 * spread and then adds
    // the bonus, so spread 3 and bonus 2 give 2 to 8 before accuracy, a percentage, is applied.
    spread = def.meleespread;
    accuracy = def.accuracy;
    bonus = def.meleebonus;
}

void ITEM::getRangeStats(int &range, int &spread, int &roll, int &area) const
{
    const ITEM_DEF &def = defOf(myDefinition);
    range = def.range;
    spread = def.rangedspread;
    roll = def.rangedroll;
    area = def.area;
}

int ITEM::getRangeRange() const
{
    return defOf(myDefinition).range;
}

void ITEM::getLook(unsigned char &symbol, ATTR_NAMES &attr) const
{
    const ITEM_DEF &def = defOf(myDefinition);
    symbol = def.symbol;
    attr = def.attr;
}
