// The world redraw: one complete frame from the interface's copy of the level.
#include "app/interface.h"

#include "creatures/mob.h"
#include "defs/glbdef.h"
#include "engine/engine.h"
#include "items/item.h"
#include "ui/chooser.h"
#include "ui/display.h"
#include "ui/gfxengine.h"
#include "ui/grammar.h"
#include "ui/panel.h"
#include "world/map.h"
#include "world/mapglobals.h"

#include <libtcod/console.h>

#include <algorithm>
#include <cmath>

MAP *glbMap = nullptr;
int glbMeditateX = -1, glbMeditateY = -1;
int glbInvertX = -1, glbInvertY = -1;
bool glbPopUpActive = false, glbChooserActive = false;

namespace
{

constexpr int MAX_COINS = 960;

// The colour curves of the status bars, by heat.
enum FireCurve {
    FIRECURVE_FIRE,
    FIRECURVE_ICE,
    FIRECURVE_GREY,
    FIRECURVE_BLOOD,
    FIRECURVE_MANA,
    FIRECURVE_GOLD,
    FIRECURVE_POISON
};

// A bar lit from its far end for its ratio, drawn as cell backgrounds; it stands still until
// the bars get their animation threads.
struct STATUS_BAR {
    int x, y, width, height;
    bool horizontal;
    FireCurve curve;
    float ratio;
};

STATUS_BAR theHealthBar = {0, 0, 80, 1, true, FIRECURVE_BLOOD, 1.0f};
STATUS_BAR theManaBar = {0, 1, 80, 1, true, FIRECURVE_MANA, 1.0f};
STATUS_BAR theCoinStack = {0, 2, 20, 48, false, FIRECURVE_GOLD, 0.0f};
const STATUS_BAR theClearColumn = {60, 2, 20, 48, false, FIRECURVE_BLOOD, 0.0f};

uint8_t channel(double v)
{
    return uint8_t(std::clamp(v, 0.0, 255.0));
}

TCOD_color_t curveColour(FireCurve c, float heat)
{
    const double h = heat, third = double(1.0f / 3.0f), twoThirds = double(2.0f / 3.0f);
    bool darkAtZero = c == FIRECURVE_BLOOD || c == FIRECURVE_MANA || c == FIRECURVE_POISON;
    if (darkAtZero && h <= 0)
        return TCOD_color_RGB(0, 0, 0);
    switch (c) {
    case FIRECURVE_FIRE:
        return TCOD_color_RGB(channel(3 * 255 * h), channel(2 * 255 * (h - third)),
                              channel(255 * (h - twoThirds)));
    case FIRECURVE_ICE:
        return TCOD_color_RGB(channel(255 * (h - twoThirds)), channel(2 * 255 * (h - third)),
                              channel(3 * 255 * h));
    case FIRECURVE_GREY:
        return TCOD_color_RGB(channel(255 * h), channel(255 * h), channel(255 * h));
    case FIRECURVE_BLOOD:
        return TCOD_color_RGB(channel(256 * h + 128), channel(2 * 255 * (h - third)),
                              channel(255 * (h - twoThirds)));
    case FIRECURVE_MANA:
        return TCOD_color_RGB(channel(255 * (h - twoThirds)), channel(2 * 255 * (h - third)),
                              channel(256 * h + 128));
    case FIRECURVE_GOLD:
        return TCOD_color_RGB(channel(256 * h + 128), channel(256 * h + 128),
                              channel(255 * (h - third)));
    case FIRECURVE_POISON:
        return TCOD_color_RGB(channel(255 * (h - third)), channel(256 * h + 128),
                              channel(255 * (h - third)));
    }
    return TCOD_color_RGB(0, 0, 0);
}

void drawBar(const STATUS_BAR &bar)
{
    int length = bar.horizontal ? bar.width : bar.height;
    int dark = int(float(length) - bar.ratio * float(length));
    for (int j = 0; j < bar.height; j++) {
        for (int i = 0; i < bar.width; i++) {
            int along = bar.horizontal ? i : j;
            TCOD_color_t colour = along < dark
                                      ? TCOD_color_RGB(0, 0, 0)
                                      : curveColour(bar.curve, 1.5f * float(along) / float(length));
            int x = bar.x + i, y = bar.y + j;
            if (x >= 0 && y >= 0 && x < GFX_SCREEN_W && y < GFX_SCREEN_H)
                TCOD_console_set_char_background(nullptr, x, y, colour, TCOD_BKGND_SET);
        }
    }
}

float ratioOf(int value, int maximum)
{
    return maximum ? float(value) / float(maximum) : 0.0f;
}

// The view centre, and the level copy it belongs to, held so that it stays valid when glbMap
// is replaced.
POS theMapCenter;
MAP *theCenterMap = nullptr;

void takeNewCopy()
{
    if (glbMap)
        glbMap->decRef();
    glbMap = glbEngine->copyMap();
}

void followAvatar(MOB *avatar)
{
    if (avatar->getHP() > 0 && avatar->getMeditatePos().valid()) {
        glbMeditateX = glbDisplay->getX() + glbDisplay->getWidth() / 2;
        glbMeditateY = glbDisplay->getY() + glbDisplay->getHeight() / 2;
    }
    glbMap->incRef();
    releaseViewCentre();
    theCenterMap = glbMap;
    theMapCenter = avatar->getMeditatePos().valid() ? avatar->getMeditatePos() : avatar->getPos();
}

void setBars(MOB *avatar)
{
    if (avatar->hasItem(ITEM_INVULNERABLE))
        theHealthBar.curve = FIRECURVE_GREY;
    else if (avatar->hasItem(ITEM_POISON))
        theHealthBar.curve = FIRECURVE_POISON;
    else
        theHealthBar.curve = FIRECURVE_BLOOD;
    theHealthBar.ratio = ratioOf(avatar->getHP(), avatar->getDef().maxhp);
    theManaBar.ratio = ratioOf(avatar->getMP(), avatar->getDef().maxmp);

    ITEM *gold = avatar->lookupItem(ITEM_GOLD);
    int coins = std::clamp(gold ? gold->getCount() : 0, 0, MAX_COINS);
    theCoinStack.ratio = ratioOf(coins, MAX_COINS);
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
        if (ring->isMagicClassKnown())
            writeDetails(ring);
    }
}

int avatarDepth(MOB *avatar)
{
    ROOMTYPE_NAMES type = avatar->getPos().roomType();
    if (type == ROOMTYPE_VILLAGE)
        return glbDelusion ? 7 : 0;
    if (type == ROOMTYPE_FINAL)
        return 6;
    return glb_roomtypedefs[type].depth;
}

void writeDepthAndOrcs(MOB *avatar)
{
    int depth = avatar ? avatarDepth(avatar) : 0;
    int orcs = glbMap ? glbMap->getNumOrcs() : 0;
    BUF text;
    text.sprintf(" Depth: %d\n\n Orcs: %d", depth, orcs);
    glbJacob->clear();
    glbJacob->myAttr = ATTR_WHITE;
    glbJacob->appendText(text);
}

void clearCharacters()
{
    for (int y = 0; y < GFX_SCREEN_H; y++)
        for (int x = 0; x < GFX_SCREEN_W; x++)
            gfx_printchar(x, y, ' ');
}

void drawBars()
{
    drawBar(theHealthBar);
    drawBar(theManaBar);
    drawBar(theCoinStack);
    drawBar(theClearColumn);
}

} // namespace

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
    gfx_updatepulsetime();
    clearCharacters();
    takeNewCopy();
    glbWeaponInfo->clear();
    glbMeditateX = glbMeditateY = -1;

    MOB *avatar = glbMap ? glbMap->getAvatar() : nullptr;
    bool blind = false;
    if (avatar) {
        followAvatar(avatar);
        blind = avatar->hasItem(ITEM_BLIND);
        setBars(avatar);
        writeEquipment(avatar);
    }
    glbDisplay->display(theMapCenter, blind);

    glbMessagePanel->redraw();
    writeDepthAndOrcs(avatar);
    glbJacob->redraw();
    glbWeaponInfo->redraw();
    drawBars();

    if (glbMeditateX >= 0 && glbMeditateY >= 0)
        gfx_printattrback(glbMeditateX, glbMeditateY, ATTR_BLACK_ON_SKY);
    if (glbInvertX >= 0 && glbInvertY >= 0)
        gfx_printattr(glbInvertX, glbInvertY, ATTR_BLACK_ON_WHITE);
    if (glbChooserActive)
        glbChooser->redraw();
    if (glbPopUpActive)
        glbPopUp->redraw();
    gfx_flush();
}
