// DISPLAY: one frame of the world view: what is in view, the memory around it, and the fade.
#include "ui/display.h"

#include "core/assert.h"
#include "creatures/mob.h"
#include "items/item.h"
#include "ui/gfxengine.h"
#include "world/map.h"
#include "world/room.h"
#include "world/scrpos.h"

#include <algorithm>

DISPLAY::DISPLAY(int x, int y, int width, int height)
    : myX(x), myY(y), myWidth(width), myHeight(height), myClock(gfx_elapsedMs)
{
    ORC_ASSERT(width > 0 && height > 0);
    myMemoryGlyph.reset(new uint8_t[size_t(cells())]);
    myMemoryPos.reset(new POS[size_t(cells())]);
    myYellFlags.reset(new uint8_t[size_t(cells())]());
    // A 5 by 3 view gets 7 by 5 flags. readView writes only the inner cells, so the ring set to 1
    // here stays seen, and the quick repair never takes a cell outside the rectangle for an unseen
    // one.
    myInView.reset(new uint8_t[size_t((width + 2) * (height + 2))]);
    std::fill(myInView.get(), myInView.get() + (width + 2) * (height + 2), uint8_t(1));
    myViewRoom.reset(new ROOM *[size_t(cells())]());
    clear();
}

DISPLAY::~DISPLAY() = default;

void DISPLAY::display(const POS &centre, bool blind)
{
    MAP *map = centre.map();
    int mapId = map ? map->getId() : -1;
    // Levels are told apart by id, not by pointer, so another copy of the same level keeps the
    // memory. Without a map the memory is cleared at each frame.
    if (!map || mapId != myMapId) {
        clear();
        myMapId = mapId;
    }
    if (pictureStillHolds(centre, blind))
        showKeptPicture();
    else
        drawPicture(centre, blind);
    // Events and bubbles go over the finished view. drawPicture has already kept its picture by
    // now, so they never become part of it.
    takeEvents();
    showEvents(map);
    showBubbles();
}

void DISPLAY::drawPicture(const POS &centre, bool blind)
{
    // Needs the position map of the last frame, which the next line replaces.
    followView(centre);
    myPosMap = std::make_unique<SCRPOS>(centre, (myWidth + 1) / 2, (myHeight + 1) / 2);
    readView(blind);
    repairMemory();
    float fade = fadeAmount();
    myPulsingCells.clear();
    drawCells(myFading, fade);
    myPicturesDrawn++;
    // fadeAmount may have ended the fade in this very frame, which was then drawn unfaded and can
    // be kept. Keeping comes after drawCells because each note made there forgets the picture.
    if (!myFading)
        keepPicture(centre, blind);
}

// The memory moves and turns as the viewer did since the last frame.
void DISPLAY::followView(const POS &centre)
{
    int dx, dy;
    if (!myPosMap || !myPosMap->find(centre, dx, dy)) {
        clear();
        return;
    }
    POS previous = myPosMap->lookup(dx, dy);
    // A viewer who stepped one cell right finds centre at dx 1, and the memory shifts one cell
    // left. The scroll comes first because the rotation turns about the centre cell, where the
    // viewer's square must already lie.
    scrollMemory(-dx, -dy);
    rotateMemory(previous.angle() - centre.angle());
}

POS DISPLAY::viewPos(int x, int y) const
{
    return myPosMap ? myPosMap->lookup(x - myWidth / 2, y - myHeight / 2) : POS();
}

// The quick frame takes each cell's room from the screen map, which found it on its walk, and
// tells a blank square by its plain tile, as no tile turns blank under the delusion.
void DISPLAY::readView(bool blind)
{
    // Locals, as a store of a flag byte could alias any member.
    const int width = myWidth, left = -(myWidth / 2), top = -(myHeight / 2);
    const bool plain = myPlainFrames;
    for (int y = 0; y < myHeight; y++) {
        ROOM *const *rooms = myPosMap->roomsFrom(left, top + y);
        ROOM **viewRooms = &myViewRoom[size_t(y * width)];
        uint8_t *seenRow = &myInView[size_t(1 + (y + 1) * (width + 2))];
        const bool rowSeen = !blind || y == myHeight / 2;
        for (int x = 0; x < width; x++) {
            ROOM *room = nullptr;
            if (rowSeen && (!blind || x == width / 2)) {
                const POS p = myPosMap->at(left + x, top + y);
                room = plain ? p.room() : rooms[x];
                TILE_NAMES tile = !room   ? TILE_INVALID
                                  : plain ? room->getSeenTile(p.x(), p.y())
                                          : room->getTile(p.x(), p.y());
                if (tile == TILE_INVALID || !(room->getFlag(p.x(), p.y()) & MAPFLAG_FOV))
                    room = nullptr;
            }
            viewRooms[x] = room;
            seenRow[x] = room != nullptr;
        }
    }
}

POS DISPLAY::lookup(int x, int y) const
{
    return viewPos(x - myX, y - myY);
}

void DISPLAY::fadeFromWhite()
{
    forgetPicture();
    myFading = true;
    myFadeStart = now();
}

float DISPLAY::fadeAmount()
{
    if (!myFading)
        return 1.0f;
    // The fade lasts 10000 ms: after 2500 ms f is 0.25. The frame that finds f above 1 ends the
    // fade and is drawn without it.
    float f = float(now() - myFadeStart) / 10000.0f;
    if (f > 1.0f)
        myFading = false;
    return f;
}

void DISPLAY::drawCells(bool fading, float fade)
{
    for (int y = 0; y < myHeight; y++) {
        for (int x = 0; x < myWidth; x++) {
            if (seenAt(x, y))
                drawSeenCell(x, y, seenPos(x, y), *myViewRoom[index(x, y)]);
            else
                printCell(x, y, recall(x, y), ATTR_DARKGREY_B);
            if (fading)
                gfx_fadefromwhite(myX + x, myY + y, fade);
        }
    }
}

// Creatures are drawn but never remembered; an item is remembered in place of its floor.
void DISPLAY::drawSeenCell(int x, int y, const POS &pos, const ROOM &room)
{
    TILE_NAMES tile = room.getSeenTile(pos.x(), pos.y());
    const TILE_DEF &def = glb_tiledefs[tile];
    // The floor goes into memory first, whatever stands on it. Under a creature it stays there
    // even when an item lies on the square, since the item branch is then skipped.
    note(x, y, def.symbol, pos);
    unsigned char symbol;
    ATTR_NAMES attr;
    if (MOB *mob = room.getMob(pos.x(), pos.y())) {
        mob->getLook(symbol, attr);
        printCell(x, y, symbol, attr);
    } else if (ITEM *item = room.getItem(pos.x(), pos.y())) {
        item->getLook(symbol, attr);
        note(x, y, symbol, pos);
        printCell(x, y, symbol, attr);
    } else if (def.roomcolour) {
        const uint8_t *rgb = room.getColour();
        gfx_printchar(myX + x, myY + y, def.symbol, rgb[0], rgb[1], rgb[2]);
    } else {
        printCell(x, y, def.symbol, def.attr);
    }
}

void DISPLAY::printCell(int x, int y, unsigned char symbol, ATTR_NAMES attr)
{
    gfx_printchar(myX + x, myY + y, symbol, attr);
    // Kept in rectangle coordinates; showKeptPicture adds the view's corner and prints these cells
    // again over the kept picture.
    if (glb_attrdefs[attr].pulse)
        myPulsingCells.push_back({x, y, symbol, attr});
}

void DISPLAY::postEvent(const EVENT &event)
{
    EVENT queued = event;
    // A placeholder: takeEvents stamps the time when the interface takes the event, so waiting in
    // the queue does not shorten its life.
    queued.time = -1;
    myEventQueue.append(queued);
}
