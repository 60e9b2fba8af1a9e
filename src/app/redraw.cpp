// The world redraw: one complete frame from the interface's copy of the level.
#include "app/interface.h"
#include "app/status_bars.h"

#include "app/character_sheet.h"
#include "app/config.h"

#include "core/grammar.h"
#include "creatures/mob.h"
#include "defs/glbdef.h"
#include "engine/engine.h"
#include "items/item.h"
#include "ui/chooser.h"
#include "ui/display.h"
#include "ui/firefly.h"
#include "ui/gfxengine.h"
#include "ui/panel.h"
#include "world/game_state.h"
#include "world/map.h"

#include <algorithm>
#include <memory>

// Builds each frame from scratch in redrawWorld: a fresh copy of the level is taken from the
// engine, the avatar found in it sets the view centre and fills the panels, and the map, panels
// and bars are drawn before the marks, the chooser and the pop-up go on top. Copies are reference
// counted, and glbMap gives up its own at every redraw. A pointer taken from glbMap, such as the
// avatar, must therefore be fetched again after a redraw unless a reference is held.
MAP *glbMap = nullptr;
// Screen cells to mark over the finished map, with -1 for no mark. The meditation mark is worked
// out anew each frame; the inverted cell stays until other code changes it.
int glbMeditateX = -1, glbMeditateY = -1;
int glbInvertX = -1, glbInvertY = -1;
bool glbPopUpActive = false, glbChooserActive = false;

namespace
{

// The right column stays dark: an unlit bar.
FIRETEX *clearTex()
{
    // Built on the first call and kept until the program ends, when the deleter gives back the
    // reference taken here.
    static const std::unique_ptr<FIRETEX, void (*)(FIRETEX *)> cleartex(
        [] {
            FIRETEX *t = new FIRETEX(20, 48);
            t->buildFromConstant(false, 0, FIRECURVE_BLOOD);
            t->incRef();
            return t;
        }(),
        [](FIRETEX *t) { t->decRef(); });
    return cleartex.get();
}

// The view centre, and the level copy it belongs to, held so that it stays valid when glbMap
// is replaced.
POS theMapCenter;
// Either null or holding one reference of its own, apart from the one glbMap holds.
MAP *theCenterMap = nullptr;

// Swaps the old copy for the engine's latest. The result can be null, so users of glbMap test it
// first.
void takeNewCopy()
{
    if (glbMap)
        glbMap->decRef();
    glbMap = glbEngine->copyMap();
    // Everything the frame shows of the game comes from the moment of this copy.
    if (glbMap)
        glb_game() = glbMap->game();
}

// Centres the view on the meditation position when there is one, otherwise on the avatar. The mark
// at the middle of the view also needs the avatar alive.
void followAvatar(MOB *avatar)
{
    if (avatar->getHP() > 0 && avatar->getMeditatePos().valid()) {
        glbMeditateX = glbDisplay->getX() + glbDisplay->getWidth() / 2;
        glbMeditateY = glbDisplay->getY() + glbDisplay->getHeight() / 2;
    }
    glbMap->incRef();
    // This also resets theMapCenter, so it has to run before the new centre is stored below.
    releaseViewCentre();
    theCenterMap = glbMap;
    theMapCenter = avatar->getMeditatePos().valid() ? avatar->getMeditatePos() : avatar->getPos();
}

void writeName(const ITEM *item)
{
    glbWeaponInfo->myAttr = ATTR_WHITE;
    glbWeaponInfo->appendText(gram_capitalize(item->getName()));
}

void writeDetails(const ITEM *item)
{
    glbWeaponInfo->myAttr = ATTR_LIGHTGREY;
    glbWeaponInfo->appendText(item->getDetailedDescription());
}

void writeMissing(const char *text)
{
    glbWeaponInfo->myAttr = ATTR_WHITE;
    glbWeaponInfo->appendText(text);
}

void writeItem(const ITEM *item, const char *missing)
{
    if (!item) {
        writeMissing(missing);
    } else {
        writeName(item);
        glbWeaponInfo->appendText("\n");
        writeDetails(item);
    }
    glbWeaponInfo->appendText("\n");
}

// Shows the wand with the count of its ammunition, if it uses a kind and the avatar carries some:
// a name with 12 left reads "Name [12]". Otherwise the name stands alone.
void writeRanged(MOB *avatar)
{
    ITEM *wand = avatar->lookupWand();
    if (!wand) {
        writeMissing("No ranged weapon\n");
        glbWeaponInfo->appendText("\n");
        return;
    }
    ITEM_NAMES ammoKind = glb_itemdefs[wand->getDefinition()].ammo;
    ITEM *ammo = ammoKind != ITEM_NONE ? avatar->lookupItem(ammoKind) : nullptr;
    glbWeaponInfo->myAttr = ATTR_WHITE;
    BUF name = gram_capitalize(wand->getName());
    if (ammo) {
        BUF counted;
        counted.sprintf("%s [%d]", name.buffer(), ammo->getCount());
        name = counted;
    }
    glbWeaponInfo->appendText(name);
    glbWeaponInfo->appendText("\n");
    writeDetails(wand);
    glbWeaponInfo->appendText("\n");
}

void writeEquipment(MOB *avatar)
{
    writeItem(avatar->lookupWeapon(), "No weapon\n");
    writeRanged(avatar);
    writeItem(avatar->lookupArmour(), "No armour\n");
    if (ITEM *ring = avatar->lookupRing()) {
        writeName(ring);
        glbWeaponInfo->appendText("\n");
        // Until the ring's magic class is known the player sees its name only.
        if (ring->isMagicClassKnown())
            writeDetails(ring);
    }
}

// Copes with a missing avatar or level by showing 0 for what they would give.
void writeDepthAndOrcs(MOB *avatar)
{
    int depth = avatar ? character_depth(*avatar) : 0;
    int orcs = glbMap ? glbMap->getNumOrcs() : 0;
    glbJacob->clear();
    glbJacob->myAttr = ATTR_WHITE;
    BUF text;
    // The test for the avatar comes first because the longer form below reads its health, mana and
    // gold.
    if (!avatar || !glbConfig || !glbConfig->status.numbers) {
        text.sprintf(" Depth: %d\n\n Orcs: %d", depth, orcs);
        glbJacob->appendText(text);
        return;
    }
    // The rows close up so that all five fit the panel; a line a call, as the panel would
    // page a text of more rows than it shows at once.
    const int gold = character_gold(*avatar);
    text.sprintf(" Depth: %d\n Orcs: %d\n", depth, orcs);
    glbJacob->appendText(text);
    text.sprintf(" Health: %d/%d\n Mana: %d/%d\n", avatar->getHP(), avatar->getDef().maxhp,
                 avatar->getMP(), avatar->getDef().maxmp);
    glbJacob->appendText(text);
    text.sprintf(" Gold: %d", gold);
    glbJacob->appendText(text);
}

// Blanks the whole screen, so that a pop-up or menu closed since the last frame leaves no
// characters behind.
void clearCharacters()
{
    for (int y = 0; y < GFX_SCREEN_H; y++)
        for (int x = 0; x < GFX_SCREEN_W; x++)
            gfx_printchar(x, y, ' ');
}

// The reference that comes with getTex is given back once the texture is drawn.
void drawFire(FIREFLY *fire, int x, int y)
{
    FIRETEX *tex = fire->getTex();
    tex->redraw(x, y);
    tex->decRef();
}

void drawBars()
{
    drawFire(glbHealthFire, 0, 0);
    drawFire(glbManaFire, 0, 1);
    drawFire(glbCoinStack, 0, 2);
    clearTex()->redraw(60, 2);
}

} // namespace

// Can be called with nothing held. Pointer and centre are reset together so that neither outlives
// the copy.
void releaseViewCentre()
{
    if (theCenterMap)
        theCenterMap->decRef();
    theCenterMap = nullptr;
    // The centre points into that copy.
    theMapCenter = POS();
}

void redrawWorld()
{
    // Every wait of the interface draws frames, so each one sees the engine stop.
    if (glbEngine && glbEngine->hasFault())
        endOnEngineFault();
    gfx_updatepulsetime();
    clearCharacters();
    takeNewCopy();
    glbWeaponInfo->clear();
    // Cleared before followAvatar, which sets the mark again only if the avatar still meditates.
    glbMeditateX = glbMeditateY = -1;

    MOB *avatar = glbMap ? glbMap->getAvatar() : nullptr;
    bool blind = false;
    if (avatar) {
        followAvatar(avatar);
        blind = avatar->hasItem(ITEM_BLIND);
        setStatusBars(avatar);
        writeEquipment(avatar);
    }
    // With no avatar in this copy, the centre of an earlier frame is still used, which is why its
    // level is held.
    glbDisplay->display(theMapCenter, blind);

    glbMessagePanel->redraw();
    drawLookLine();
    writeDepthAndOrcs(avatar);
    glbJacob->redraw();
    glbWeaponInfo->redraw();
    drawBars();

    if (glbMeditateX >= 0 && glbMeditateY >= 0)
        gfx_printattrback(glbMeditateX, glbMeditateY, ATTR_BLACK_ON_SKY);
    if (glbInvertX >= 0 && glbInvertY >= 0)
        gfx_printattr(glbInvertX, glbInvertY, ATTR_BLACK_ON_WHITE);
    // The chooser comes before the pop-up, so a pop-up raised over a menu covers it.
    if (glbChooserActive)
        glbChooser->redraw();
    if (glbPopUpActive)
        glbPopUp->redraw();
    gfx_flush();
}
