// The world redraw: one complete frame from the interface's copy of the level.
#include "app/interface.h"

#include "creatures/mob.h"
#include "defs/glbdef.h"
#include "engine/engine.h"
#include "ui/chooser.h"
#include "ui/display.h"
#include "ui/gfxengine.h"
#include "ui/panel.h"
#include "world/map.h"
#include "world/mapglobals.h"

MAP *glbMap = nullptr;
int glbMeditateX = -1, glbMeditateY = -1;
int glbInvertX = -1, glbInvertY = -1;
bool glbPopUpActive = false, glbChooserActive = false;

namespace {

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
    theMapCenter =
        avatar->getMeditatePos().valid() ? avatar->getMeditatePos() : avatar->getPos();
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

} // namespace

void releaseViewCentre()
{
    if (theCenterMap)
        theCenterMap->decRef();
    theCenterMap = nullptr;
}

void redrawWorld()
{
    gfx_updatepulsetime();
    clearCharacters();
    takeNewCopy();
    glbWeaponInfo->clear();
    glbMeditateX = glbMeditateY = -1;

    MOB *avatar = glbMap ? glbMap->getAvatar() : nullptr;
    if (avatar)
        followAvatar(avatar);

    glbMessagePanel->redraw();
    writeDepthAndOrcs(avatar);
    glbJacob->redraw();
    glbWeaponInfo->redraw();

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
