// The health and mana bars and the coin stack following the avatar.
#pragma once

class MOB;

// The most coins the stack shows: one a cell.
constexpr int MAX_COINS = 20 * 48;

// Health and mana ratios, the health bar's colour for invulnerability and poison, and the gold
// as a coin count.
void setStatusBars(const MOB *avatar);
