// The effects a burst applies to each creature it reaches: damage, or a splashed potion.
#pragma once

#include "core/dpdf.h"
#include "defs/glbdef.h"

class MOB;

// Ranged damage: a fresh sample for every victim. The attacker is never hit by its own burst.
class ATTACK_OP
{
  public:
    ATTACK_OP(MOB *attacker, DPDF damage, ELEMENT_NAMES element);
    bool spares(const MOB *source, const MOB *victim) const
    {
        return victim == source || victim == myAttacker;
    }
    void operator()(MOB *victim) const;

  private:
    DPDF myDamage;
    ELEMENT_NAMES myElement;
    MOB *myAttacker;
};

// A thrown potion; the thrower is splashed like anyone else. seen is set when the splash visibly
// did something, so the thrower learns the potion.
class POTION_OP
{
  public:
    POTION_OP(bool *seen, POTION_NAMES magic, MOB *thrower);
    bool spares(const MOB *, const MOB *) const { return false; }
    void operator()(MOB *victim) const;

  private:
    bool *mySeen;
    POTION_NAMES myMagic;
    MOB *myThrower;
};
