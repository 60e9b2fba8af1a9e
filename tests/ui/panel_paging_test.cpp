// Long reports from the engine thread: held at a full page, paged later by the interface.
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "creatures/mob.h"
#include "creatures/msg.h"
#include "fixtures/console_fixture.h"
#include "fixtures/room_fixture.h"
#include "items/item.h"
#include "ui/gfxengine.h"
#include "ui/panel.h"
#include "ui/panel_messages.h"

namespace
{

// The rows joined by spaces, so a name wrapped over two rows is found whole.
std::string allRows(const PANEL &p)
{
    std::string out;
    for (int r = 0; r < p.getH(); r++)
        out += std::string(p.rowText(r).buffer()) + " ";
    return out;
}

// Runs job on a thread of its own; false when it had not finished after a while (it waited
// for a key the interface thread was never asked for).
bool runAsEngine(const std::function<void()> &job)
{
    std::packaged_task<void()> task(job);
    std::future<void> done = task.get_future();
    std::thread engine(std::move(task));
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        engine.detach();
        return false;
    }
    engine.join();
    return true;
}

TEST(PanelPaging, ASquareOfThirtyThingsReportedByTheEngineIsPagedByTheInterface)
{
    test_openConsole();
    gfx_clearKeyBuf();
    PANEL panel(40, 10, false);
    msg_registerpanel(&panel);
    MAP_HOLDER map;
    ROOM *room = drawRoom(*map, {"..."});
    MOB *avatar = placeMob(MOB_AVATAR, room->buildPos(0, 0));
    map->setAvatar(avatar);
    MOB *rat = placeMob(MOB_RAT, room->buildPos(2, 0));
    map->setAllFlags(MAPFLAG_FOV, true);
    // Things of different kinds never stack.
    POS square = room->buildPos(1, 0);
    int placed = 0;
    for (int kind = 1; kind < NUM_ITEMS && placed < 30; kind++) {
        if (glb_itemdefs[kind].status || kind == ITEM_CORPSE)
            continue;
        ITEM::create(ITEM_NAMES(kind))->move(square);
        placed++;
    }
    PTRLIST<ITEM *> items;
    ASSERT_EQ(square.allItems(items), 30);
    BUF lastName = items(29)->getName();

    ASSERT_TRUE(runAsEngine([&] {
        avatar->reportSquare(square);
        msg_format("%S <bite> %O.", rat, avatar);
    }));
    EXPECT_TRUE(panel.hasHeldText());
    EXPECT_EQ(allRows(panel).find("-- MORE --"), std::string::npos);
    EXPECT_EQ(allRows(panel).find("bites"), std::string::npos);

    for (int i = 0; i < 6; i++)
        pushLetter('x');
    panel.pageHeldText();
    EXPECT_FALSE(panel.hasHeldText());
    std::string shown = allRows(panel);
    EXPECT_NE(shown.find("-- MORE --"), std::string::npos) << shown;
    // The end of the report, then what the engine said after it.
    size_t end = shown.find(std::string(lastName.buffer()) + ".");
    ASSERT_NE(end, std::string::npos) << shown;
    EXPECT_GT(shown.find("A rat bites you."), end) << shown;
    // One key per page was taken; the rest are still there.
    int left = 0;
    while (gfx_getKey(false))
        left++;
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 6);
    msg_registerpanel(nullptr);
}

} // namespace
