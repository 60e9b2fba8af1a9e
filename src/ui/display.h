// DISPLAY: the world view: the level around the viewer, its memory, screen events and speech
// bubbles.
#pragma once

#include "core/ptrlist.h"
#include "core/queue.h"
#include "defs/glbdef.h"
#include "ui/gfxengine.h"
#include "world/event.h"
#include "world/pos.h"
#include "world/scrpos.h"

#include <cstdint>
#include <memory>
#include <vector>

// Drawing and the memory belong to the interface thread; the engine thread only posts events,
// through the sink, into a locked queue.
// display.cpp: a frame, the view and the fade; display_memory.cpp: the memory and its repair;
// display_picture.cpp: the picture kept for a frame of the same copy and view;
// display_events.cpp and display_bubbles.cpp: screen events and speech bubbles.
class DISPLAY : public EVENT_SINK
{
  public:
    enum YELL_STATE {
        YELLSTATE_NONE = 0,
        YELLSTATE_LINE = 1,
        YELLSTATE_TEXT = 2,
        YELLSTATE_EDGE = 3,
    };

    DISPLAY(int x, int y, int width, int height);
    ~DISPLAY() override;
    DISPLAY(const DISPLAY &) = delete;
    DISPLAY &operator=(const DISPLAY &) = delete;

    int getX() const { return myX; }
    int getY() const { return myY; }
    int getWidth() const { return myWidth; }
    int getHeight() const { return myHeight; }

    // One frame around centre; blind shows only the centre cell as seen.
    void display(const POS &centre, bool blind);

    // Forgets the memory and the last position map.
    void clear();
    void scrollMemory(int dx, int dy);
    // Quarter turns about the centre cell; what no longer fits is lost.
    void rotateMemory(int turns);
    // The square shown at a console cell by the last frame; invalid before the first.
    POS lookup(int x, int y) const;
    void fadeFromWhite();

    // Memory cells, in coordinates of the rectangle; outside reads give a space and an invalid
    // position, and writes are ignored.
    void note(int x, int y, uint8_t glyph, const POS &pos);
    uint8_t recall(int x, int y) const;
    POS recallPos(int x, int y) const;

    void setYellFlag(int x, int y, YELL_STATE state);
    YELL_STATE yellFlag(int x, int y) const;
    // The first column of a text of len characters centred on column x, moved in from the
    // sides so that it lies whole on the view when it fits.
    int textStart(int x, int len) const;
    bool checkRoomForText(int x, int y, int len) const;
    // Moves (x, y) to the nearest place where a text of len cells collides with no other.
    void findTextSpace(int &x, int &y, int dy, int len) const;
    // A bubble for a speaker at rectangle cell (x, y), leaning by (dx, dy).
    void drawYellMessage(int x, int y, int dx, int dy, const char *text, ATTR_NAMES attr);

    // Any thread.
    void postEvent(const EVENT &event) override;

    // Events taken and still shown.
    int numEvents() const { return myEvents.entries(); }
    // The millisecond clock of events and the fade; the console's by default.
    void setClock(uint32_t (*clock)()) { myClock = clock; }
    // Every frame checks each neighbour of what is seen through POS::delta: the reference the
    // quicker frames are held to.
    void setPlainFrames(bool plain) { myPlainFrames = plain; }
    // The maps drawn are published copies, which never change: a frame of the copy and view
    // drawn last, with no fade running, puts that picture back instead of drawing it again.
    void setFixedMaps(bool fixed) { myFixedMaps = fixed; }
    // Frames since the start that drew the world view cell by cell.
    long picturesDrawn() const { return myPicturesDrawn; }

  private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < myWidth && y < myHeight; }
    int index(int x, int y) const { return x + y * myWidth; }
    int cells() const { return myWidth * myHeight; }
    int now() const { return int(myClock()); }

    void drawPicture(const POS &centre, bool blind);
    void followView(const POS &centre);
    POS viewPos(int x, int y) const;
    // viewPos of a cell inside the rectangle, while a position map is drawn.
    POS seenPos(int x, int y) const
    {
        return myPosMap->at(x - myWidth / 2, y - myHeight / 2);
    }
    void readView(bool blind);
    bool inView(int x, int y) const { return inside(x, y) && seenAt(x, y); }
    // In view, for a cell of the rectangle or the ring of cells around it, which counts as seen.
    uint8_t seenAt(int x, int y) const { return myInView[size_t(x + 1 + (y + 1) * (myWidth + 2))]; }
    void repairMemory();
    bool bordersUnseen(int x, int y) const;
    bool repairInsideRoom(int x, int y, const POS &seen);
    void forgetUnlessNeighbour(int x, int y, const POS &seen, int sx, int sy);
    float fadeAmount();
    void drawCells(bool fading, float fade);
    // room is the one pos lies in.
    void drawSeenCell(int x, int y, const POS &pos, const ROOM &room);
    void printCell(int x, int y, unsigned char symbol, ATTR_NAMES attr);

    bool pictureStillHolds(const POS &centre, bool blind) const;
    void keepPicture(const POS &centre, bool blind);
    void showKeptPicture();
    void forgetPicture();
    void takeEvents();
    bool placeEvent(EVENT &event, const MAP *map);
    void showEvents(const MAP *map);
    void showBubbles();
    bool eventCell(const EVENT &event, int &ox, int &oy) const;

    std::unique_ptr<uint8_t[]> myMemoryGlyph;
    std::unique_ptr<POS[]> myMemoryPos;
    std::unique_ptr<uint8_t[]> myYellFlags;
    int myX, myY;
    int myWidth, myHeight;
    int myMapId = -1;
    std::unique_ptr<SCRPOS> myPosMap;
    // This frame's in-view state per cell, read once off the position map, and the room of each
    // cell in view. The flags have a ring around the rectangle, so that neighbours need no
    // bounds check.
    std::unique_ptr<uint8_t[]> myInView;
    std::unique_ptr<ROOM *[]> myViewRoom;
    bool myPlainFrames = false;

    // What the kept picture was drawn from, and its cells whose colour pulses, which are drawn
    // again each frame.
    struct PULSING_CELL {
        int x, y;
        unsigned char symbol;
        ATTR_NAMES attr;
    };
    struct PICTURE_INPUTS {
        const MAP *map = nullptr;
        int mapId = -1;
        POS centre;
        bool blind = false;
        int delusion = 0;
    };
    bool myFixedMaps = false;
    GFX_CELLS myPicture;
    PICTURE_INPUTS myPictureInputs;
    std::vector<PULSING_CELL> myPulsingCells;
    long myPicturesDrawn = 0;
    int myFadeStart = 0;
    bool myFading = false;
    PTRLIST<EVENT> myEvents;
    QUEUE<EVENT> myEventQueue;
    uint32_t (*myClock)();
};
