// GAME_STATE: the game's values, the appearance deal of a new game, and each thread's game.
#include "world/game_state.h"

#include "core/assert.h"
#include "core/rand.h"

namespace
{
// Null outside any GAME_SCOPE; glb_game() then falls back to the thread's own game.
thread_local GAME_STATE *theGame = nullptr;

GAME_STATE &ownGame()
{
    // Built at the thread's first call as a default game, so its appearances are not dealt.
    thread_local GAME_STATE own;
    return own;
}

// Kinds for which flag holds, in table order.
int collectKinds(bool (*flag)(const ITEM_DEF &), int kinds[NUM_ITEMS])
{
    int n = 0;
    for (int k = 0; k < NUM_ITEMS; k++)
        if (flag(glb_itemdefs[k]))
            kinds[n++] = k;
    return n;
}

// Class 0 (water, the plain ring) is never dealt: every appearance does something.
void dealClasses(const int *kinds, int n, int magicClass[NUM_ITEMS])
{
    int shuffled[NUM_ITEMS];
    for (int i = 0; i < n; i++)
        shuffled[i] = kinds[i];
    rand_shuffle(shuffled, n);
    // Each class from 1 to n goes to exactly one kind, as the shuffle only reorders the kinds.
    for (int i = 0; i < n; i++)
        magicClass[shuffled[i]] = i + 1;
}
} // namespace

// Indexed by the turn counter modulo 5: turn 1 gives phase 0, as a fresh GAME_STATE has it, and
// turn 5 gives phase 1. Phase 0 comes twice in each round of five.
const int glbPhaseOrder[5] = {1, 0, 2, 3, 0};

GAME_STATE GAME_STATE::newGame()
{
    GAME_STATE game;
    game.dealMagicClasses();
    return game;
}

// The kinds must number exactly one less than the classes, class 0 being left out. Potions are
// dealt before rings from the same generator, so swapping the two would change what a seed deals.
void GAME_STATE::dealMagicClasses()
{
    int kinds[NUM_ITEMS];
    int n = collectKinds([](const ITEM_DEF &def) { return bool(def.potion); }, kinds);
    if (n > NUM_POTIONS - 1)
        ORC_ASSERT(!"Too many mundane potions");
    if (n < NUM_POTIONS - 1)
        ORC_ASSERT(!"Not enough mundane potions");
    dealClasses(kinds, n, myItemMagicClass);

    n = collectKinds([](const ITEM_DEF &def) { return bool(def.ring); }, kinds);
    if (n > NUM_RINGS - 1)
        ORC_ASSERT(!"Too many mundane rings");
    if (n < NUM_RINGS - 1)
        ORC_ASSERT(!"Not enough mundane rings");
    dealClasses(kinds, n, myItemMagicClass);
}

GAME_STATE &glb_game()
{
    GAME_STATE *game = theGame;
    return game ? *game : ownGame();
}

GAME_SCOPE::GAME_SCOPE(GAME_STATE &game) : myPrevious(theGame)
{
    theGame = &game;
}

// Scopes nest by restoring the game they found, so they must end in reverse order and on the
// thread that opened them.
GAME_SCOPE::~GAME_SCOPE()
{
    theGame = myPrevious;
}

void spd_inctime()
{
    GAME_STATE &game = glb_game();
    game.myGameMoves++;
    game.myCurPhase = glbPhaseOrder[game.myGameMoves % 5];
}

int spd_gettime()
{
    return glb_game().myGameMoves;
}

int spd_getphase()
{
    return glb_game().myCurPhase;
}
