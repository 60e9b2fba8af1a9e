// Whole frames: the read-outs before and after the first level, the status bars, and pop-ups.
#include "frame_fixture.h"

#include "app/config.h"

#include <libtcod/console.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace
{
const CELLCOLOUR BLACK = {0, 0, 0};

bool weaponInfoShows(const char *text)
{
    for (int row = 0; row < glbWeaponInfo->getH(); row++)
        if (strstr(glbWeaponInfo->rowText(row).buffer(), text))
            return true;
    return false;
}

TEST_F(FrameTest, BeforeTheFirstLevelTheReadOutShowsNoDepthAndNoOrcs)
{
    redrawWorld();
    EXPECT_EQ(cellText(65, 2, 9), " Depth: 0");
    EXPECT_EQ(cellText(65, 4, 8), " Orcs: 0");
    EXPECT_EQ(cellText(36, 20, 9), "         ");
}

TEST_F(FrameTest, TheFirstFrameShowsTheAvatarItsBarsAndItsEquipment)
{
    startLevel();
    // The bars start full and follow the avatar from their threads' next tick.
    ASSERT_TRUE(drawUntil([] { return !(cellBack(79, 0) == BLACK) && cellBack(79, 1) == BLACK; }));
    EXPECT_EQ(cellChar(40, 20), '@');
    EXPECT_EQ(cellText(65, 2, 9), " Depth: 0");
    // Full health lights the whole bar, brightening to the right; no mana lights none.
    EXPECT_EQ(cellBack(0, 0), BLACK);
    EXPECT_EQ(cellBack(40, 0), (CELLCOLOUR{255, 212, 21}));
    EXPECT_EQ(cellBack(79, 0), (CELLCOLOUR{255, 255, 207}));
    EXPECT_EQ(cellBack(79, 1), BLACK);
    EXPECT_EQ(cellBack(10, 49), BLACK) << "no gold, no coins";
    EXPECT_EQ(cellText(1, 2, 13), "Kitchen knife");
    EXPECT_TRUE(weaponInfoShows("No ranged weapon"));
    EXPECT_TRUE(weaponInfoShows("Clothes"));
}

TEST_F(FrameTest, TheStatusNumbersFitThePanelBesideTheDepthAndOrcs)
{
    // Five rows written at once made the panel page, which waited for a key inside the frame.
    struct SHOWN_NUMBERS {
        SHOWN_NUMBERS() { glbConfig = &config; }
        ~SHOWN_NUMBERS() { glbConfig = nullptr; }
        CONFIG config;
    } shown;
    shown.config.status.numbers = true;
    startLevel();
    ASSERT_TRUE(drawUntil([] { return cellText(65, 4, 14) == " Health: 50/50"; }));
    EXPECT_EQ(cellText(65, 2, 9), " Depth: 0");
    EXPECT_EQ(cellText(65, 3, 8), " Orcs: 5");
    EXPECT_EQ(cellText(65, 5, 11), " Mana: 0/50");
    EXPECT_EQ(cellText(65, 6, 8), " Gold: 0");
}

// The panel keeps only the rows above its cursor: a text without a final line feed lost its
// last line.
TEST_F(FrameTest, APopUpKeepsItsLastLineWithOrWithoutALineFeed)
{
    const char *texts[] = {"one\ntwo\nthree", "one\ntwo\nthree\n"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        pushLetter('x');
        EXPECT_EQ(popupText(text, 0), 'x');
        EXPECT_FALSE(glbPopUpActive);
        EXPECT_TRUE(strstr(glbPopUp->rowText(3).buffer(), "three"));
        EXPECT_EQ(strlen(glbPopUp->rowText(4).buffer()), 0u);
        EXPECT_EQ(glbPopUp->getY(), 10);
        EXPECT_EQ(glbPopUp->getH(), 30);
    }
}

// The minimum-time bar was drawn over the last line of the text.
TEST_F(FrameTest, TheMinimumTimeBarHasAnEmptyRowOfItsOwn)
{
    struct BarCase {
        const char *text;
        bool timeBar;
        int height;
        const char *bottom;
    };
    const BarCase cases[] = {
        {"one\ntwo", false, 3, "two"},
        {"one\ntwo", true, 4, ""},
        {"one\ntwo\n", true, 4, ""},
        {"one\ntwo\n\n", true, 4, ""},
    };
    for (const BarCase &c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.timeBar);
        openPopUp(c.text, c.timeBar);
        EXPECT_EQ(glbPopUp->getH(), c.height);
        std::string bottom = glbPopUp->rowText(c.height - 1).buffer();
        bottom.erase(0, bottom.find_first_not_of(' '));
        bottom.erase(bottom.find_last_not_of(' ') + 1);
        EXPECT_EQ(bottom, c.bottom);
    }
    glbPopUpActive = false;
}

TEST_F(FrameTest, APopUpIgnoresKeysDuringItsMinimumTime)
{
    pushLetter('a');
    std::thread later([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        pushLetter('b');
    });
    int key = popupText("Read this first.\n", 500);
    later.join();
    EXPECT_EQ(key, 'b');
}

} // namespace
