// The world view over whole built levels: the quick frame draws the cells and keeps the memory
// that the plain frame, which takes every step through POS::delta, draws and keeps.
#include "fixtures/console_fixture.h"
#include "fixtures/shipped_levels.h"

#include "core/rand.h"
#include "creatures/mob.h"
#include "ui/display.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
uint32_t fixedClock()
{
    return 5000;
}

struct SHOWN {
    std::vector<int> chars;
    std::vector<CELLCOLOUR> fore, back;
    std::vector<uint8_t> glyphs;
    std::vector<POS> memory;
};

SHOWN shown(const DISPLAY &display)
{
    SHOWN s;
    for (int y = 0; y < display.getHeight(); y++) {
        for (int x = 0; x < display.getWidth(); x++) {
            s.chars.push_back(cellChar(x, y));
            s.fore.push_back(cellFore(x, y));
            s.back.push_back(cellBack(x, y));
            s.glyphs.push_back(display.recall(x, y));
            s.memory.push_back(display.recallPos(x, y));
        }
    }
    return s;
}

int differences(const SHOWN &a, const SHOWN &b)
{
    int n = 0;
    for (size_t i = 0; i < a.chars.size(); i++)
        n += a.chars[i] != b.chars[i] || !(a.fore[i] == b.fore[i]) || !(a.back[i] == b.back[i]) ||
             a.glyphs[i] != b.glyphs[i] || a.memory[i] != b.memory[i] ||
             a.memory[i].angle() != b.memory[i].angle();
    return n;
}

class DisplayOverLevels : public SHIPPED_LEVELS
{
  protected:
    void SetUp() override
    {
        test_openConsole();
        plain.setPlainFrames(true);
        plain.setClock(fixedClock);
        quick.setClock(fixedClock);
        quick.setFixedMaps(true);
    }
    void TearDown() override
    {
        SHIPPED_LEVELS::TearDown();
        if (level)
            level->decRef();
    }

    // The avatar at p on a new copy of the level, with its sight, as the engine publishes it.
    POS moveTo(int room, int x, int y, int angle)
    {
        MAP *next = new MAP(*level);
        next->incRef();
        level->decRef();
        level = next;
        POS at = level->getRoom(room)->buildPos(x, y);
        at.setAngle(angle);
        level->getAvatar()->setPos(at);
        level->rebuildFOV();
        return at;
    }

    // Both views draw the same frame; true when every cell and memory cell agrees.
    void expectSameFrame(const POS &centre, bool blind)
    {
        plain.display(centre, blind);
        SHOWN reference = shown(plain);
        quick.display(centre, blind);
        EXPECT_EQ(differences(reference, shown(quick)), 0);
    }

    DISPLAY plain{0, 0, 80, 40};
    DISPLAY quick{0, 0, 80, 40};
    MAP *level = nullptr;
};

// Views of every room at every angle, with and without the delusion, then steps away through
// whatever portals lie east and south, so the memory scrolls, turns and is repaired.
TEST_P(DisplayOverLevels, TheQuickFrameDrawsAndRemembersWhatThePlainOneDoes)
{
    level = build(GetParam());
    const int rooms = level->numRooms();
    for (int r = 0; r < rooms; r++) {
        POS square = standingSquare(*level->getRoom(r));
        if (!square.valid())
            continue;
        for (int angle = 0; angle < 4; angle++) {
            SCOPED_TRACE(testing::Message() << "room " << r << " angle " << angle);
            glbDelusion = (r + angle) % 2;
            POS at = moveTo(r, square.x(), square.y(), angle);
            expectSameFrame(at, false);
            expectSameFrame(at, false);
            for (int step = 0; step < 6; step++) {
                SCOPED_TRACE(testing::Message() << "step " << step);
                POS next = at.delta(step % 2 ? 0 : 1, step % 2 ? 1 : 0);
                if (!next.valid() || !glb_tiledefs[next.tile()].walkable || next.mob())
                    break;
                at = moveTo(next.roomId(), next.x(), next.y(), next.angle());
                expectSameFrame(at, step == 3);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DisplayOverLevels, ::testing::Values(3L, 41L));

} // namespace
