// The bot's fighting: the weakest foe beside it first, shots and fireballs at those in line,
// and the potions, food and spells that keep it alive.
#include "bot/bot_paths.h"
#include "bot/bot_turn.h"

#include "creatures/mob.h"
#include "items/item.h"
#include "world/map.h"

namespace
{
const int FIREBALL_RANGE = 5;
// Monsters never enter the village: near it, a crowd or bad wounds are fought from inside.
const int FLEE_REACH = 40;
// Farther than this from the village, the delusion plan opens a portal home.
const int PORTAL_DISTANCE = 60;
const int HURT_PERCENT = 45;

// Squares about p a creature could stand on to strike at p.
int openSides(const POS &p)
{
    int open = 0;
    for (int a = 0; a < 8; a++) {
        POS side = p.delta(BOT_STEP_X[a], BOT_STEP_Y[a]);
        open += side.valid() && glb_tiledefs[side.tile()].walkable && side != p;
    }
    return open;
}

// Beset by several, the bot steps into a narrow place (a door, a corridor) where fewer reach
// it; -1 when there is none beside it worth the step.
int narrowerPlace(const BOT_TURN &turn)
{
    const POS &here = turn.avatar.getPos();
    int best = -1, bestOpen = openSides(here) - 2;
    for (int a = 0; a < 8; a++) {
        POS next = here.delta(BOT_STEP_X[a], BOT_STEP_Y[a]);
        if (!next.valid() || !glb_tiledefs[next.tile()].walkable || next.mob() || next == here)
            continue;
        int open = openSides(next);
        if (open < bestOpen && open <= 3) {
            best = a;
            bestOpen = open;
        }
    }
    return best;
}

// A fast foe strikes the back of whoever runs from it: it is fought where it stands.
bool shouldFlee(const BOT_TURN &turn, int foes, bool fastFoe)
{
    if (turn.tier() == 0 || turn.game.wasDeluded || turn.game.finalPax || fastFoe)
        return false;
    const int hp = turn.avatar.getHP(), max = turn.maxHP();
    return foes >= 2 || hp * 100 < max * HURT_PERCENT;
}

bool seesFoes(const BOT_TURN &turn)
{
    for (int a = 0; a < 8; a++) {
        const POS &here = turn.avatar.getPos();
        if (const MOB *foe = here.traceBullet(8, BOT_STEP_X[a], BOT_STEP_Y[a]))
            if (bot_isHostile(*foe, turn.avatar))
                return true;
    }
    return false;
}

// The direction of the first foe in line within range, with nobody else the missile would
// meet first; -1 for none.
int foeInLine(const BOT_TURN &turn, int range)
{
    for (int a = 0; a < 8; a++) {
        const MOB *met = turn.avatar.getPos().traceBullet(range, BOT_STEP_X[a], BOT_STEP_Y[a]);
        if (met && bot_isHostile(*met, turn.avatar))
            return a;
    }
    return -1;
}

const ITEM *knownPotion(const MOB &avatar, POTION_NAMES kind)
{
    const PTRLIST<ITEM *> &carried = avatar.inventory();
    for (int i = 0; i < carried.entries(); i++) {
        const ITEM *item = carried(i);
        if (item->isPotion() && item->isMagicClassKnown() && item->getMagicClass() == kind)
            return item;
    }
    return nullptr;
}

const ITEM *unknownPotion(const MOB &avatar)
{
    const PTRLIST<ITEM *> &carried = avatar.inventory();
    for (int i = 0; i < carried.entries(); i++)
        if (carried(i)->isPotion() && !carried(i)->isMagicClassKnown())
            return carried(i);
    return nullptr;
}

const ITEM *food(const MOB &avatar)
{
    const PTRLIST<ITEM *> &carried = avatar.inventory();
    for (int i = 0; i < carried.entries(); i++)
        if (carried(i)->isFood())
            return carried(i);
    return nullptr;
}

bool quaff(BOT_TURN &turn, const ITEM *potion, const char *why)
{
    return turn.send(ACTION_QUAFF, bot_itemArgument(turn.avatar, potion), 0, 0, why);
}

bool castAt(BOT_TURN &turn, SPELL_NAMES spell, int angle, const char *why)
{
    return turn.send(ACTION_CAST, BOT_STEP_X[angle], BOT_STEP_Y[angle], spell, why);
}
} // namespace

bool bot_fight(BOT_TURN &turn)
{
    const MOB &avatar = turn.avatar;
    if (avatar.isSwallowed())
        return turn.send(ACTION_BUMP, 1, 0, 0, "fight from inside");
    int weakest = -1, weakestHP = 1 << 30, foes = 0;
    bool fastFoe = false;
    for (int a = 0; a < 8; a++) {
        const MOB *foe = avatar.getPos().delta(BOT_STEP_X[a], BOT_STEP_Y[a]).mob();
        if (!foe || !bot_isHostile(*foe, avatar))
            continue;
        foes++;
        fastFoe = fastFoe || foe->getDef().fast;
        if (foe->getHP() < weakestHP) {
            weakest = a;
            weakestHP = foe->getHP();
        }
    }
    // Fire spells only for the plan that spends mana, and never with a villager about.
    bool mayCast = turn.plan == BOT_PLAN::DELUSION && turn.tier() > 0;
    if (mayCast && weakest < 0 && avatar.getMP() >= glb_spelldefs[SPELL_FIREBALL].mana &&
        bot_knowsSpell(avatar, SPELL_FIREBALL)) {
        int angle = foeInLine(turn, FIREBALL_RANGE);
        if (angle >= 0)
            return castAt(turn, SPELL_FIREBALL, angle, "fireball");
    }
    if (foes >= 2) {
        int narrow = narrowerPlace(turn);
        if (narrow >= 0)
            return turn.send(ACTION_BUMP, BOT_STEP_X[narrow], BOT_STEP_Y[narrow], 0,
                             "to a narrow place");
    }
    if (weakest >= 0 && shouldFlee(turn, foes, fastFoe)) {
        POS safety = bot_nearest(turn.level, turn.fromAvatar, [](const POS &p) {
            return bot_tier(p) == 0 && glb_tiledefs[p.tile()].walkable && !p.mob();
        }, FLEE_REACH);
        if (turn.walkTo(safety, "flee to the village"))
            return true;
    }
    if (weakest >= 0)
        return turn.send(ACTION_BUMP, BOT_STEP_X[weakest], BOT_STEP_Y[weakest], 0, "fight");
    const ITEM *bow = avatar.lookupWand();
    if (bow && bot_carried(avatar, ITEM_ARROW)) {
        int angle = foeInLine(turn, bow->getRangeRange());
        if (angle >= 0)
            return turn.send(ACTION_FIRE, BOT_STEP_X[angle], BOT_STEP_Y[angle], 0, "shoot");
    }
    return false;
}

bool bot_tendWounds(BOT_TURN &turn)
{
    const MOB &avatar = turn.avatar;
    const int hp = avatar.getHP(), max = turn.maxHP();
    if (avatar.hasItem(ITEM_POISON))
        if (const ITEM *cure = knownPotion(avatar, POTION_CURE))
            return quaff(turn, cure, "cure poison");
    // Mana comes back on the isle for nothing: the spell is cast sooner than a potion is drunk.
    if (turn.plan == BOT_PLAN::DELUSION && hp * 10 <= max * 6 && avatar.getMP() > 0 &&
        bot_knowsSpell(avatar, SPELL_HEAL) && !turn.game.finalPax)
        return turn.send(ACTION_CAST, 0, 0, SPELL_HEAL, "heal spell");
    if (hp * 10 <= max * 4) {
        if (const ITEM *heal = knownPotion(avatar, POTION_HEAL))
            return quaff(turn, heal, "heal potion");
        // A potion not yet known may be the cure, when the healer's is out of reach; acid would
        // burn away ten.
        if (hp > 12 && !bot_canBuyRest(turn))
            if (const ITEM *potion = unknownPotion(avatar))
                return quaff(turn, potion, "try a potion");
    }
    if (hp < max && !seesFoes(turn))
        if (const ITEM *meal = food(avatar))
            return turn.send(ACTION_EAT, bot_itemArgument(avatar, meal), 0, 0, "eat");
    return false;
}

namespace
{
bool carriesSpellBook(const MOB &avatar)
{
    for (SPELL_NAMES spell : {SPELL_HEAL, SPELL_PORTAL, SPELL_FIREBALL, SPELL_FIRESTORM})
        if (bot_knowsSpell(avatar, spell))
            return true;
    return false;
}

bool meditate(BOT_TURN &turn)
{
    if (turn.avatar.getPos().tile() == TILE_SACREDISLE)
        return turn.send(ACTION_MEDITATE, 0, 0, 0, "meditate");
    POS isle = bot_nearest(turn.level, turn.fromAvatar,
                           [](const POS &p) { return p.tile() == TILE_SACREDISLE; });
    return turn.walkTo(isle, "to the isle");
}

// Far down, a portal to the village makes the way back to the healer and the isle a few steps.
// A bolt that no wall holds gives its mana back; each side of a room is tried once.
bool openWayHome(BOT_TURN &turn)
{
    const MOB &avatar = turn.avatar;
    const POS &here = avatar.getPos();
    if (!bot_knowsSpell(avatar, SPELL_PORTAL) || avatar.getMP() < glb_spelldefs[SPELL_PORTAL].mana ||
        turn.tier() < 2 || turn.game.deluded || seesFoes(turn))
        return false;
    const POS blue = turn.level.getUserPortal(0);
    if (blue.valid() && bot_tier(blue) >= turn.tier())
        return false;
    POS home = bot_nearest(turn.level, turn.fromAvatar,
                           [](const POS &p) { return bot_tier(p) == 0; }, PORTAL_DISTANCE);
    if (home.valid())
        return false;
    if (turn.memory.portalRoom != here.roomId()) {
        turn.memory.portalRoom = here.roomId();
        turn.memory.portalTries = 0;
    }
    if (turn.memory.portalTries >= 4)
        return false;
    static const int sides[4] = {0, 2, 4, 6};
    int angle = sides[turn.memory.portalTries++];
    return castAt(turn, SPELL_PORTAL, angle, "a portal home");
}
} // namespace

bool bot_useMagic(BOT_TURN &turn)
{
    const MOB &avatar = turn.avatar;
    if (turn.plan != BOT_PLAN::DELUSION || turn.game.finalPax || !carriesSpellBook(avatar))
        return false;
    if (turn.game.manaSpent > 0) {
        // In the village, the isle is a short walk: the bot goes down with its mana whole.
        if (turn.tier() == 0 && avatar.getMP() * 2 < glb_mobdefs[MOB_AVATAR].maxmp &&
            !turn.game.deluded)
            return meditate(turn);
        return openWayHome(turn);
    }
    if (avatar.getMP() > 0) {
        if (bot_knowsSpell(avatar, SPELL_HEAL) && avatar.getHP() < turn.maxHP())
            return turn.send(ACTION_CAST, 0, 0, SPELL_HEAL, "spend mana: heal");
        // A portal bolt that no wall holds still spends its mana; the village holds none.
        if (bot_knowsSpell(avatar, SPELL_PORTAL) && avatar.getMP() >= 4)
            return turn.send(ACTION_CAST, 1, 0, SPELL_PORTAL, "spend mana: portal");
        // Fire is cast away from the village, where nobody friendly stands.
        for (SPELL_NAMES fire : {SPELL_FIREBALL, SPELL_FIRESTORM})
            if (turn.tier() > 0 && bot_knowsSpell(avatar, fire) &&
                avatar.getMP() >= glb_spelldefs[fire].mana && !seesFoes(turn))
                return turn.send(ACTION_CAST, 1, 0, fire, "spend mana: fire");
        return false;
    }
    // No mana yet: the isle gives it to whoever carries a book.
    return meditate(turn);
}
