// Damage distributions of weapons and bows.
#include "items/item.h"

DPDF ITEM::getMeleeDPDF() const
{
    int spread, accuracy, bonus;
    getWeaponStats(spread, accuracy, bonus);
    DPDF damage(0, 2 * spread);
    damage += bonus;
    double x = accuracy / 100.0;
    if (x > 1) {
        // Accuracy above 100 is the chance of a second blow.
        DPDF extra = damage;
        extra *= x - 1;
        damage += extra;
    } else {
        damage *= x;
    }
    return damage;
}

DPDF ITEM::getRangeDPDF() const
{
    int range, spread, roll, area;
    getRangeStats(range, spread, roll, area);
    DPDF damage(0, 2 * spread);
    // The best of three rolls, never below 0.
    DPDF best;
    for (int i = 0; i < 3; i++)
        best.max(best, DPDF(0, roll));
    damage += best;
    return damage;
}
