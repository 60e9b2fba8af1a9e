// The interface thread's screen areas, its level copy, and the loops of the front end.
#pragma once

#include "core/buf.h"
#include "world/save_file.h"

class CHOOSER;
struct COMMAND_LINE;
class CONFIG;
class DISPLAY;
class FIREFLY;
class MAP;
class PANEL;
class VIEW_HOOK;

extern CONFIG *glbConfig;
extern DISPLAY *glbDisplay;
extern PANEL *glbMessagePanel;
extern PANEL *glbPopUp;
extern PANEL *glbJacob;
extern PANEL *glbWeaponInfo;
extern CHOOSER *glbChooser;
// Health and mana bars, and the coin stack.
extern FIREFLY *glbHealthFire;
extern FIREFLY *glbManaFire;
extern FIREFLY *glbCoinStack;
extern int glbLevel;

// The interface's current copy of the level, replaced every frame; null before the first.
extern MAP *glbMap;
extern int glbMeditateX, glbMeditateY;
extern int glbInvertX, glbInvertY;
extern bool glbPopUpActive, glbChooserActive;

// Opens the window and creates everything the interface and the engine need, then asks the
// engine for the first level. False when the window could not be opened; the cause is on
// standard error then.
bool startUp(const COMMAND_LINE &options);
// Saves the settings, stops the engine and closes the console; the game is saved before.
void quitGame();
// Stops the engine and closes the console, saving nothing.
void closeDown();
// The engine stopped on bad data: its one line on standard error, the window closed, and the
// program ended with status 1, from this thread, the only one that ends the program.
[[noreturn]] void endOnEngineFault();
// quit_save.cpp. Saves the game before the program ends. A save that fails is told in a pop-up
// naming the file and the reason; the player saves again, goes back to the game, or quits
// without saving after a second, explicit yes. The window is kept open meanwhile.
enum QUIT_CHOICE { QUIT_SAVED, QUIT_STAY, QUIT_UNSAVED };
QUIT_CHOICE saveToQuit();
// After a level was built: a pop-up telling of a saved game that could not be loaded, and
// where it is kept, when there was one.
void tellRefusedSave();
// As if the program had been quit and started again: the engine is stopped, and a new one of
// seed waits for its first command.
void restartEngine(long seed);

// The title menu; true when the player chose to quit.
bool optionsMenu();
// Starts a game (unless the restart is queued already) and greets the player; true when the
// window was closed instead.
bool reloadLevel(bool alreadyQueued);
// reload.cpp. Waits for the level the engine was asked to build, telling of a saved game that
// could not be loaded; true when it came from the save.
bool awaitLevel();
// The greeting of a new or a resumed game; true when the window was closed instead.
bool greetPlayer(bool loaded);
// help.cpp: the pages of the help, one after another.
void showHelp();
// confirm.cpp. A yes-or-no question in the pop-up; only "y" answers yes.
bool askYesNo(const char *question);
// Before a living game is thrown away without saving: true when the player agrees.
bool confirmGiveUp();
// Until the player quits or closes the window.
void playLoop();

// endings.cpp. The world runs on for five seconds, five turns a second, while the frame fades
// to black; keys pressed meanwhile are thrown away.
void deathCoolDown();
// The level shown has an avatar, and it is dead.
bool avatarIsDead();
// The fade, the "lose" text and the title menu, then a new game; true when the player quits.
bool afterDeath();
// The "v" key: the victory text, the ending file, a new game; true when the player quits.
bool claimVictory();
// Writes "../NOORCS.TXT" after a clean game (one without magic), else "../ARTMSG.TXT"; false
// (with one line on standard error) when it could not be written.
bool artMessage(bool clean, FILE_OPS &ops = FILE_OPS::system());
// Where the engine asks for the fade from white; the play loop starts it on this thread.
VIEW_HOOK *playViewHook();
// Starts the fade the engine asked for since the last call, if it did.
void startRequestedFade();
void toggleFullScreen();

// look_line.cpp: the note on the message line of what the pointer or the examine cursor rests
// on; drawn by each frame, never written into the history.
void setLookLine(const BUF &text);
void clearLookLine();
void drawLookLine();
// What the square drawn in the console cell shows, as the examine cursor describes it; a null
// BUF where nothing in sight is drawn.
BUF describeCellAt(int x, int y, bool blind);

// Draws one frame and flushes the console.
void redrawWorld();
// Lets go of the level copy the view centre belongs to.
void releaseViewCentre();
// Shows text over the running frame until a key is pressed, ignoring keys during the first
// minms milliseconds; gives the key, 0 when the window was closed.
int popupText(const char *text, int minms);
// Fills the pop-up panel with text and fits it to it; with the time bar, its bottom row is empty.
void openPopUp(const char *text, bool timeBar);
// Hides the pop-up, gives it back its usual place and size, and draws the frame without it.
void closePopUp();
int popupText(const BUF &text, int minms);
// Shows text over the running frame for ms milliseconds, or until a key comes first; gives
// the key, 0 for none.
int popupTextFor(const BUF &text, int ms);
