// GAME_STATE: what belongs to one game rather than to a level's rooms or a creature.
#pragma once

#include "defs/glbdef.h"

#include <cstdint>

constexpr int NUM_QUESTS = 3;

class SAVE_READER;
class SAVE_WRITER;

class GAME_STATE
{
  public:
    // A game before anything happened in it: what a new game, a reload (before the file's
    // values), a replay and a test start from. A new game then deals the appearances.
    GAME_STATE() = default;
    // A new game: the above, with the potion and ring appearances dealt from the calling
    // thread's generator.
    static GAME_STATE newGame();

    // The clock: the turn counter and the speed phase of the current turn.
    int32_t myGameMoves = 1;
    int32_t myCurPhase = 0;

    int myDelusion = 0;
    int myWasDeluded = 0;
    bool myFinalPax = false;
    bool myRoomDiscovered[NUM_ROOMTYPES] = {};
    bool myRoomLooted[NUM_ROOMTYPES] = {};
    int myManaSpent[NUM_SPELLS] = {};
    bool myQuestActive[NUM_QUESTS] = {};

    // Identification, per kind: whether the true class of an appearance is known, and that
    // class (a POTION_NAMES value for potions, a RING_NAMES value for rings, 0 otherwise).
    bool myItemIded[NUM_ITEMS] = {};
    int myItemMagicClass[NUM_ITEMS] = {};

    // Next unique id to hand out; items and creatures share it.
    int myUniqueId = 0;

    // The game times of the last villager's saying and of the last division of any breeder.
    int myLastSaying = 0;
    int myLastBreedTime = 0;

    // Not saved: rebuilt with the field of view.
    int myMobsInFOV[NUM_MOBS] = {};

    // Not saved, as a dead avatar never is: for the record of the game, the creature that
    // killed the avatar as the player saw it named ("" for none) and the harm's element.
    char myKiller[64] = {};
    ELEMENT_NAMES myFatalElement = ELEMENT_NONE;

    // game_state_save.cpp: the values the save file holds before the rooms and after them. A
    // load fills what it reads; the reader says whether all was sound.
    void saveHead(SAVE_WRITER &out) const;
    void saveTail(SAVE_WRITER &out) const;
    void loadHead(SAVE_READER &in);
    void loadTail(SAVE_READER &in);

  private:
    // Shuffles which potion and ring appearance has which class.
    void dealMagicClasses();
};

// The game the calling thread plays or shows: on the engine thread the engine's live game (a
// GAME_SCOPE), elsewhere a game of the thread's own; the interface sets its own to the game
// published with each level copy it takes, so a frame shows one moment.
GAME_STATE &glb_game();

// Makes game the calling thread's for as long as the scope lasts.
class GAME_SCOPE
{
  public:
    explicit GAME_SCOPE(GAME_STATE &game);
    ~GAME_SCOPE();
    GAME_SCOPE(const GAME_SCOPE &) = delete;
    GAME_SCOPE &operator=(const GAME_SCOPE &) = delete;

  private:
    GAME_STATE *myPrevious;
};

// The game's values under their long-standing names, read and written in the calling thread's
// game.
#define glbGameMoves (glb_game().myGameMoves)
#define glbCurPhase (glb_game().myCurPhase)
#define glbDelusion (glb_game().myDelusion)
#define glbWasDeluded (glb_game().myWasDeluded)
#define glbFinalPax (glb_game().myFinalPax)
#define glbRoomDiscovered (glb_game().myRoomDiscovered)
#define glbRoomLooted (glb_game().myRoomLooted)
#define glbManaSpent (glb_game().myManaSpent)
#define glbQuestActive (glb_game().myQuestActive)
#define glbItemIded (glb_game().myItemIded)
#define glbItemMagicClass (glb_game().myItemMagicClass)
#define glbUniqueId (glb_game().myUniqueId)
#define glbMobsInFOV (glb_game().myMobsInFOV)

extern const int glbPhaseOrder[5];

void spd_inctime();
int spd_gettime();
int spd_getphase();
