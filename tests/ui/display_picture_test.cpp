// The world view over published copies: a frame of the same copy and view puts the last picture
// back, and any change to what the picture shows draws it anew.
#include "display_fixture.h"

#include "creatures/mob.h"
#include "ui/gfxengine.h"
#include "world/game_state.h"

#include <functional>
#include <vector>

namespace
{
const std::vector<std::string> theHall = {"         ", " ####### ", " #.....# ", " #.....# ",
                                          " #.....# ", " ####### ", "         "};

struct PICTURE {
    std::vector<int> chars;
    std::vector<CELLCOLOUR> fore, back;
    bool operator==(const PICTURE &o) const
    {
        return chars == o.chars && fore == o.fore && back == o.back;
    }
};

PICTURE picture(const DISPLAY &display)
{
    PICTURE p;
    for (int y = 0; y < display.getHeight(); y++)
        for (int x = 0; x < display.getWidth(); x++) {
            p.chars.push_back(cellChar(x, y));
            p.fore.push_back(cellFore(x, y));
            p.back.push_back(cellBack(x, y));
        }
    return p;
}

// The cases below reach the helpers through a reference to the fixture.
class PictureTest : public DisplayTest
{
  public:
    using DisplayTest::display;

    void SetUp() override
    {
        DisplayTest::SetUp();
        display.setFixedMaps(true);
        hall = drawRoom(*map, theHall);
        hall->setTile(2, 2, TILE_COOKFIRE);
        centre = hall->buildPos(4, 3);
        rat = placeMob(MOB_RAT, hall->buildPos(5, 3));
        map->setAllFlags(MAPFLAG_FOV, true);
        glbPulseVal = 1.0f;
    }
    void TearDown() override
    {
        glbDelusion = 0;
        glbPulseVal = 1.0f;
        DisplayTest::TearDown();
    }

    // One frame over a console scribbled on, as the world redraw clears it first; true when the
    // world view was drawn cell by cell.
    bool frame(const POS &at, bool blind = false)
    {
        long before = display.picturesDrawn();
        fillConsole('?');
        display.display(at, blind);
        return display.picturesDrawn() != before;
    }

    // A copy of the level, as the engine publishes the next one; its rat is moved by (dx, 0).
    std::unique_ptr<MAP_HOLDER> publish(int dx)
    {
        auto copy = std::make_unique<MAP_HOLDER>();
        **copy = *map;
        if (dx) {
            MOB *moved = (*copy)->getRoom(hall->getId())->getMob(5, 3);
            moved->move(moved->getPos().delta(dx, 0), false);
        }
        return copy;
    }

    ROOM *hall = nullptr;
    POS centre;
    MOB *rat = nullptr;
};

TEST_F(PictureTest, AFrameIsDrawnAgainOnlyWhenWhatItShowsMayHaveChanged)
{
    struct ChangeCase {
        const char *name;
        std::function<bool(PictureTest &)> frameAfterChange;
        bool redrawn;
    };
    std::unique_ptr<MAP_HOLDER> copy;
    const ChangeCase cases[] = {
        {"the same copy and view", [](PictureTest &t) { return t.frame(t.centre); }, false},
        {"a new copy of the level",
         [&copy](PictureTest &t) {
             copy = t.publish(0);
             POS there = t.centre;
             there.setMap(copy->map);
             return t.frame(there);
         },
         true},
        {"the view turned",
         [](PictureTest &t) {
             POS turned = t.centre;
             turned.setAngle(1);
             return t.frame(turned);
         },
         true},
        {"the avatar blinded", [](PictureTest &t) { return t.frame(t.centre, true); }, true},
        {"the delusion fallen",
         [](PictureTest &t) {
             glbDelusion = 1;
             return t.frame(t.centre);
         },
         true},
        {"a memory cell written from outside",
         [](PictureTest &t) {
             t.display.note(0, 0, 'X', POS());
             return t.frame(t.centre);
         },
         true},
        {"a fade started, and the next frame of it",
         [](PictureTest &t) {
             t.display.fadeFromWhite();
             bool first = t.frame(t.centre);
             theNow += 5000;
             return first && t.frame(t.centre);
         },
         true},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        display.clear();
        frame(centre);
        ASSERT_FALSE(frame(centre));
        EXPECT_EQ(c.frameAfterChange(*this), c.redrawn);
        glbDelusion = 0;
        theNow += 10001;
        frame(centre);
    }
}

// The rat has moved on the next copy, and the picture of the one before is not shown again.
TEST_F(PictureTest, ACreatureMovedOnTheNextCopyIsDrawnWhereItNowStands)
{
    frame(centre);
    ASSERT_FALSE(frame(centre));
    auto next = publish(-2);
    POS there = centre;
    there.setMap(next->map);
    EXPECT_TRUE(frame(there));
    unsigned char symbol;
    ATTR_NAMES attr;
    rat->getLook(symbol, attr);
    EXPECT_EQ(cellChar(41, 20), '.');
    EXPECT_EQ(cellChar(39, 20), symbol);
}

// What the picture does not hold is drawn over it every frame: events, and the pulsing fire.
TEST_F(PictureTest, AKeptPictureStillShowsEventsAndThePulse)
{
    frame(centre);
    PICTURE drawn = picture(display);
    CELLCOLOUR fire = cellFore(38, 19);
    ASSERT_FALSE(frame(centre));
    EXPECT_EQ(picture(display), drawn);

    centre.delta(1, 1).postEvent(EVENTTYPE_NAMES(EVENTTYPE_SYMBOL), '*', ATTR_LIGHTMAGENTA);
    EXPECT_FALSE(frame(centre));
    EXPECT_EQ(cellChar(41, 21), '*');
    theNow += 151;
    EXPECT_FALSE(frame(centre));
    EXPECT_EQ(picture(display), drawn);

    glbPulseVal = 0.5f;
    EXPECT_FALSE(frame(centre));
    EXPECT_EQ(cellFore(38, 19),
              (CELLCOLOUR{uint8_t(fire.r / 2), uint8_t(fire.g / 2), uint8_t(fire.b / 2)}));
    EXPECT_EQ(cellChar(38, 19), drawn.chars[size_t(38 + 19 * 80)]);
    EXPECT_EQ(cellFore(39, 19), drawn.fore[size_t(39 + 19 * 80)]);
}

} // namespace
