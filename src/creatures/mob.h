// MOB: every creature of the level, the avatar included.
#pragma once

#include "core/arena.h"
#include "core/buf.h"
#include "core/dpdf.h"
#include "core/grammar.h"
#include "core/ptrlist.h"
#include "creatures/attackstyle.h"
#include "creatures/shop.h"
#include "creatures/yell.h"
#include "defs/glbdef.h"
#include "world/eventtype.h"
#include "world/pos.h"

class ITEM;
class MAP;
class SAVE_READER;
class SAVE_WRITER;

class MOB
{
  public:
    static MOB *create(MOB_NAMES kind);
    // A random monster for the depth, or null when no kind is eligible.
    static MOB *createNPC(int depth);
    // Deep: every field, and a copy of every carried item; all of them in arena when one is
    // given (a level copy counts its objects first, ARENA::slotBytes).
    MOB *copy(ARENA *arena = nullptr) const;
    // Bytes of arena a copy of this creature takes, carried items included.
    size_t copyBytes() const;

    // A creature from an arena is deleted as any other.
    static void *operator new(size_t size) { return ARENA::allocate(size, nullptr); }
    static void *operator new(size_t size, ARENA *arena) { return ARENA::allocate(size, arena); }
    static void operator delete(void *mob, size_t size) { ARENA::deallocate(mob, size); }
    static void operator delete(void *mob, ARENA *) { ARENA::deallocate(mob, sizeof(MOB)); }
    // Leaves its square, clears its map's avatar when it is that, destroys its inventory.
    ~MOB();

    MOB &operator=(const MOB &) = delete;

    // mob_save.cpp: the creature record of the save file, without its carried items.
    static constexpr size_t SAVE_BYTES = 140;
    void save(SAVE_WRITER &out) const;
    // Null when the record is damaged; the reader says why. Ids are not reported yet.
    static MOB *load(SAVE_READER &in);

    MOB_NAMES getDefinition() const { return myDefinition; }
    const MOB_DEF &getDef() const { return glb_mobdefs[myDefinition]; }
    const POS &getPos() const { return myPos; }
    const POS &getMeditatePos() const { return myMeditatePos; }
    const POS &getTarget() const { return myTarget; }
    const POS &getHome() const { return myHome; }
    MAP *getMap() const { return myPos.map(); }
    // The creature its own map names as the avatar; without a map there is none.
    bool isAvatar() const;
    bool isSwallowed() const { return myIsSwallowed; }
    void setSwallowed(bool swallowed) { myIsSwallowed = swallowed; }
    int getHP() const { return myHP; }
    int getMP() const { return myMP; }
    bool isDead() const { return myHP <= 0; }
    int getUID() const { return myUID; }
    int getNumDeaths() const { return myNumDeaths; }
    int getBoredom() const { return myBoredom; }
    int getFleeCount() const { return myFleeCount; }
    int getSearchPower() const { return mySearchPower; }
    void setSearchPower(int power) { mySearchPower = power; }
    bool sawAvatarDie() const { return mySawAvatarDie; }
    // The rest of the saved record, which nothing in play reads.
    unsigned getAIState() const { return myAIState; }
    int getSpareCountdown() const { return mySpareCountdown; }
    unsigned getSpareWord() const { return mySpareWord; }
    bool angeredByYell() const { return myAngeredByYell; }
    bool spareFlagA() const { return mySpareFlagA; }
    bool spareFlagB() const { return mySpareFlagB; }
    bool skipsNextTurn() const { return mySkipNextTurn; }
    bool heardYell(YELL_NAMES kind) const { return myHeardYell[kind]; }
    bool heardYellHere(YELL_NAMES kind) const { return myHeardYellHere[kind]; }
    const PTRLIST<ITEM *> &inventory() const { return myInventory; }

    // Points all four positions at map; with null all four become invalid.
    void setMap(MAP *map);
    // Leaves the old square and enters the new one; no messages, no checks.
    void setPos(const POS &pos);
    void clearAllPos();
    // Relocates without checks; swallowed creatures on the square come along. With keepAngle the
    // creature keeps its facing, otherwise it takes dest's angle. The avatar hears what is there.
    void move(POS dest, bool keepAngle);

    // Actions: true when the creature used its turn.
    // Move, attack or chat; (0, 0) waits. While meditating the viewpoint moves instead.
    [[nodiscard]] bool actionBump(int dx, int dy);
    // A step; a creature in the way is attacked, or the step is left to the simultaneous moves.
    [[nodiscard]] bool actionWalk(int dx, int dy);
    // Strikes the neighbour in that direction, or the swallower when swallowed.
    [[nodiscard]] bool actionMelee(int dx, int dy);
    // Every harm goes through here; true when it killed. attacker may be null.
    bool applyDamage(MOB *attacker, int amount, ELEMENT_NAMES element, ATTACKSTYLE_NAMES style);
    bool canMove(const POS &dest, bool checkMob) const;
    // canMove without the creature check, for a square whose tile and room type are known.
    bool canEnter(TILE_NAMES tile, ROOMTYPE_NAMES roomType) const;
    bool canMoveDir(int dx, int dy, bool checkMob) const;
    void meditateMove(POS dest);
    // What the avatar notices on arriving at p: a creature, the items, a notable tile.
    void reportSquare(const POS &p);
    // Turns the facing by n quarter turns; never uses the turn.
    [[nodiscard]] bool actionRotate(int n);
    // Looks for traps and secret doors on the eight neighbours.
    [[nodiscard]] bool actionSearch(bool silent);
    void searchOffset(int dx, int dy, bool silent);
    // The top item of the square, never a corpse.
    [[nodiscard]] bool actionPickup();
    [[nodiscard]] bool actionPickup(ITEM *item);
    // mob_pickup.cpp. Dropping what is not carried, or a condition, still uses the turn.
    [[nodiscard]] bool actionDrop(ITEM *item);
    // All of a carried stack but one.
    [[nodiscard]] bool actionDropButOne(ITEM *item);
    // mob_use.cpp: one of the stack is used up.
    [[nodiscard]] bool actionQuaff(ITEM *item);
    [[nodiscard]] bool actionEat(ITEM *item);
    // Rings only, one worn at a time; wearing the worn one takes it off.
    [[nodiscard]] bool actionWear(ITEM *item);
    // Bows only.
    [[nodiscard]] bool actionBreak(ITEM *item);
    // Timed and status items vanish without messages.
    void loseTempItems();
    // The avatar talks to the friend in that direction; a shopkeeper opens its shop.
    [[nodiscard]] bool actionChat(int dx, int dy);
    // Heard by every creature in the connected rooms.
    [[nodiscard]] bool actionYell(YELL_NAMES kind);
    // One of the kind's texts at random; null for no kind.
    static const char *getYellMessage(YELL_NAMES kind);
    // mob_shop.cpp, mob_meditate.cpp, mob_speech.cpp: trading, meditation, villagers' talk.
    // Pays price from the first gold stack, then delivers the service; too little gold still
    // costs the turn. A repair or an identification names its item by identity.
    [[nodiscard]] bool actionShop(SHOP_NAMES service, int price, int arg);
    // Starts or stops the wandering viewpoint; on the sacred isle it also restores mana.
    [[nodiscard]] bool actionMeditate();
    // Now and then a villager in view says something; never uses the turn.
    void aiTrySpeaking();

    // At range: mob_fire.cpp shooting, mob_throw.cpp throwing, mob_cast.cpp spells and their
    // price, mob_portal.cpp the portal bolt, mob_mana.cpp what spent mana does to the world,
    // mob_ranged.h the flight and burst every missile shares.
    [[nodiscard]] bool actionFire(int dx, int dy);
    // One potion of the stack, which must be carried.
    [[nodiscard]] bool actionThrow(ITEM *potion, int dx, int dy);
    // Heal ignores the direction.
    [[nodiscard]] bool actionCast(SPELL_NAMES spell, int dx, int dy);
    // which: 0 the blue end, 1 the orange one.
    [[nodiscard]] bool actionPortalFire(int dx, int dy, int which);
    [[nodiscard]] bool buildPortalAtLocation(POS p, int which) const;
    // Every 25 spent of a kind changes the world once.
    void triggerManaUse(SPELL_NAMES spell, int amount);
    // A missile of range steps bursting over area; true when it flew.
    template <typename OP>
    bool doRangedAttack(int range, int area, int dx, int dy, unsigned char symbol, ATTR_NAMES attr,
                        const char *verb, const OP &op);

    // Collision links of the simultaneous moves.
    void setCollisionTarget(MOB *target);
    void clearCollision();
    MOB *getCollisionTarget() const { return myCollisionTarget; }
    const PTRLIST<MOB *> &getCollisionSources() const { return myCollisionSources; }
    // The pending step of the simultaneous moves: its entry in the list being resolved.
    bool hasDelayedMove() const { return myHasDelayedMove; }
    int getDelayedMoveIndex() const { return myDelayedMoveIndex; }
    void setDelayedMove(int index)
    {
        myHasDelayedMove = true;
        myDelayedMoveIndex = index;
    }
    void clearDelayedMove()
    {
        myHasDelayedMove = false;
        myDelayedMoveIndex = -1;
    }
    // Set on a shoved creature: its next turn is lost.
    void setSkipNextTurn(bool skip) { mySkipNextTurn = skip; }

    // "you" for the avatar; under the delusion villagers get an orc name drawn afresh each call.
    const char *getName() const;
    // As getName, but the avatar is its kind's "You": the key of its text entries.
    const char *getRawName() const;
    VERB_PERSON getPerson() const;
    // Drawn red once dead, whatever the kind.
    void getLook(unsigned char &symbol, ATTR_NAMES &attr) const;
    // The examine text: name, health, attacks and the creature's text entry.
    BUF getLongDescription() const;
    // A screen event that follows this creature (speech bubbles); nothing off a map. text is
    // not copied: pass a constant string.
    void postEvent(EVENTTYPE_NAMES type, unsigned char symbol, ATTR_NAMES attr,
                   const char *text) const;

    // Add n (which may be negative), clamped from above to the kind's maximum only.
    void gainHP(int n);
    void gainMP(int n);

    bool isFriends(const MOB *other) const;
    // Appends the avatar when this creature can see it as an enemy.
    void getVisibleEnemies(PTRLIST<MOB *> &list) const;

    // Takes ownership; merges into the first carried item it stacks with. Reports the kind's
    // gain message when the avatar could see it.
    void addItem(ITEM *item);
    // Gives up ownership of every occurrence of item; the caller destroys or re-places it.
    // Unless silent, reports the kind's loss message when the avatar could see it.
    void removeItem(ITEM *item, bool silent);
    // Adds a new item of the kind; returns the first carried item of that kind.
    ITEM *giftItem(ITEM_NAMES kind);
    // mob_gear.cpp, the avatar only: marks the best weapon, bow and armour, discards gear no
    // better than them and drops what does not fit in the backpack.
    void updateEquippedItems();
    // One heartbeat of every carried item, last first, for the avatar only (other creatures'
    // conditions never expire); expired items are removed with their message and destroyed.
    void runItemTimers();

    // The best unbroken weapon, bow and armour; null when none.
    ITEM *lookupWeapon() const;
    ITEM *lookupWand() const;
    ITEM *lookupArmour() const;
    // The first worn ring, and its magic class (0 without one).
    ITEM *lookupRing() const;
    int lookupRingName() const;
    ITEM *lookupItem(ITEM_NAMES kind) const;
    // This very item, not just one of its kind.
    bool carries(const ITEM *item) const;
    // The carried item of this identity; null when none is carried.
    ITEM *carriedItem(int uid) const;
    bool hasItem(ITEM_NAMES kind) const;
    ITEM *getRandomItem() const;
    // Ranged items beyond the first; -1 without any.
    int numSurplusRange() const;
    bool hasSurplusItems() const;

    // ai_turn.cpp: the per-move effects (timers, regeneration, digestion, poison) and the
    // speed phases. True when this move is consumed and the creature must not act.
    [[nodiscard]] bool aiForcedAction();
    // ai_decide.cpp: the decision by AI kind; true when the creature used its turn.
    bool aiDoAI();
    bool aiDoAIType(AI_NAMES kind);
    AI_NAMES getAI() const { return getDef().ai; }
    bool aiStrategy();
    // ai_target.cpp: the remembered target, closing on it, shooting at it.
    bool aiAcquireTarget(MOB *target);
    bool aiAcquireAvatar();
    bool aiFleeFromAvatar();
    bool aiCharge(MOB *target, AI_NAMES style, bool orthogonal);
    bool aiRangeAttack(MOB *target);
    // Could this creature's missile reach p.
    bool canTargetAtRange(const POS &p) const;
    // ai_move.cpp: steps toward, around and away from a square, and at random.
    bool aiMoveTo(const POS &goal, bool orthogonal);
    bool aiFlankTo(const POS &goal);
    bool aiFleeFrom(const POS &threat, bool sameRoom);
    bool aiRandomWalk(bool orthogonal, bool stayInRoom);
    // A corpse lies there.
    bool aiAvoidDirection(int dx, int dy) const;
    // ai_kinds.cpp: rats, straight-line walkers, wall followers.
    bool aiDoRat();
    bool aiStraightLine();
    bool aiDoMouse();
    // ai_path.cpp: following the distance map, avoiding creatures first, then not.
    bool aiKillPathTo(MOB *target);
    bool aiPathFindTo(const POS &goal, bool avoidMobs);
    bool aiPathFindTo(const POS &goal);

    // The preferred of two items, either of which may be null: unbroken over broken, then
    // by value; a tie keeps a, the candidate.
    static ITEM *aiLikeMoreWeapon(ITEM *a, ITEM *b);
    static ITEM *aiLikeMoreWand(ITEM *a, ITEM *b);
    static ITEM *aiLikeMoreArmour(ITEM *a, ITEM *b);

    // Attacks with the wielded weapon or readied bow, else the kind's natural ones.
    const char *getMeleeWeaponName() const;
    const char *getMeleeVerb() const;
    ELEMENT_NAMES getMeleeElement() const;
    DPDF getMeleeDPDF() const;
    int getMeleeDamage() const;
    const char *getRangedWeaponName() const;
    void getRangedLook(unsigned char &symbol, ATTR_NAMES &attr) const;
    ELEMENT_NAMES getRangedElement() const;
    int getRangedRange() const;
    DPDF getRangedDPDF() const;
    int getRangedDamage() const;

    // The test every creature message passes: the avatar itself, or on a square it sees.
    bool isAvatarOrInView() const;
    // msg_format with this creature as subject, when isAvatarOrInView.
    void formatAndReport(const char *fmt);
    void formatAndReport(const char *fmt, const char *text);
    void formatAndReport(const char *fmt, MOB *object);
    void formatAndReport(const char *fmt, ITEM *object);
    void formatAndReport(BUF fmt);

    // Conditions (status items) do not count.
    static const int BACKPACK_SIZE = 15;

  private:
    // ai_decide.cpp and ai_move.cpp
    void reactToYells();
    bool fleeWhileAfraid();
    bool aiDoKind(AI_NAMES kind);
    bool aiHomebody();
    bool aiRangeCoward();
    bool canMoveAngle(int angle, bool checkMob) const;
    bool walkAngle(int angle);
    bool walkAround(int dx, int dy);
    // mob_gear.cpp, mob_pickup.cpp, mob_use.cpp.
    void discardObsolete(ITEM *weapon, ITEM *wand, ITEM *armour);
    void keepBackpackLimit();
    // Out of the list without messages or a new choice of gear.
    void takeOut(ITEM *item);
    // The item may be absorbed by a stack there; without a square it is destroyed.
    void placeOnSquare(ITEM *item);
    // The stack itself when it is the last one, else a new single item; the caller owns it.
    ITEM *takeOne(ITEM *item);
    // True when the drinker could tell what the potion was.
    bool drinkEffect(POTION_NAMES potion);
    bool meditateStep(int dx, int dy);
    void tryBreeding(const POS &left);
    void springTrap();
    void discoverRoom();
    int protectionAgainst(ELEMENT_NAMES element, ATTACKSTYLE_NAMES style) const;
    void die(MOB *attacker, bool killedByFriend);
    void dropEverything();
    void noteAvatarDeath(MOB *attacker);
    // What killed the avatar, kept in the game for its record.
    void noteFatalHarm(MOB *attacker, ELEMENT_NAMES element);
    void noteFatalTrap(const char *trap);
    void freeSwallowed();
    void enrage();
    // Whether a shot may strike victim; the avatar is told why not.
    bool mayShootAt(const MOB *victim) const;
    static void spreadSickness(MAP *map);
    bool carriesSpellBook() const;
    void shopBuy(int kind);
    void shopRepair(ITEM *item);
    void shopIdentify(ITEM *item);

    MOB() = default;
    // Every field as it stands; the inventory is replaced by copies in copy().
    MOB(const MOB &other) = default;

    MOB_NAMES myDefinition = MOB_NONE;
    POS myPos;
    POS myMeditatePos;
    int myNumDeaths = 0;
    PTRLIST<ITEM *> myInventory;
    POS myTarget;
    int myFleeCount = 0;
    int myBoredom = 0;
    int mySpareCountdown = 0;
    bool myIsSwallowed = false;
    bool myHeardYell[NUM_YELLS] = {};
    bool myHeardYellHere[NUM_YELLS] = {};
    bool myAngeredByYell = false;
    bool mySpareFlagA = false;
    bool mySawAvatarDie = false;
    bool mySpareFlagB = false;
    unsigned myAIState = 0;
    POS myHome;
    int myHP = 0;
    int myMP = 0;
    int mySearchPower = 0;
    int myUID = -1;
    MOB *myCollisionTarget = nullptr;
    PTRLIST<MOB *> myCollisionSources;
    bool mySkipNextTurn = false;
    bool myHasDelayedMove = false;
    int myDelayedMoveIndex = -1;
    unsigned mySpareWord = 0;
};
