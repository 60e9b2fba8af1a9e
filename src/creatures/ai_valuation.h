// What the AI and the avatar's equipment choice value a weapon and a bow at.
#pragma once

class ITEM;

// Expected damage of a blow: the mean of the spread plus the bonus, thinned by accuracy.
double avatar_weight_weapon(ITEM *item);
// Expected damage of a shot times the area it covers and half its range.
double avatar_weight_wand(ITEM *item);
