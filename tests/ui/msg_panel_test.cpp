// Messages written to a real text panel: prompts start their own row, reports wrap in it.
#include "ui/msg_recorder.h"
#include "ui/panel.h"
#include "ui/panel_messages.h"

#include <gtest/gtest.h>

namespace
{
TEST(MsgPanel, TurnsStartRowsAndReportsWrapWithinThem)
{
    SMALL_WORLD world;
    PANEL panel(24, 10, false);
    msg_registerpanel(&panel);
    msg_newturn();
    msg_format("%S <hit> %O.", world.avatar, world.rat);
    msg_format("%S %v %O.", world.rat, "bite", world.avatar);
    msg_newturn();
    msg_registerpanel(nullptr);
    msg_report("Nobody reads this.");

    EXPECT_STREQ(panel.rowText(0).buffer(), "> You hit a rat.  A rat");
    EXPECT_STREQ(panel.rowText(1).buffer(), "bites you.  ");
    EXPECT_STREQ(panel.rowText(2).buffer(), "> ");
    EXPECT_EQ(panel.getCurLine(), 2);
}
} // namespace
