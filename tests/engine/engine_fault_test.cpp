// Bad data met while the engine builds a level: the engine stops, says why, and leaves nothing
// waiting on it, so that the interface can end the program from its own thread.
#include "engine/engine.h"
#include "world/map.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace
{
std::string makeFolder()
{
    char pattern[] = "/tmp/orcfaultXXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    return pattern;
}

class EngineFault : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        MAP::clearFragments();
        rooms = makeFolder();
        // The engine looks for a saved game in its working folder.
        work = makeFolder();
        ASSERT_EQ(chdir(work.c_str()), 0);
    }
    void TearDown() override
    {
        // The shipped fragments, as the other suites of this program expect.
        MAP::clearFragments();
        MAP::init(ORC_SOURCE_DIR "/game/rooms");
        std::system(("rm -rf '" + rooms + "' '" + work + "'").c_str());
    }
    void writeRooms(const std::map<std::string, std::string> &files)
    {
        for (const auto &file : files)
            std::ofstream(rooms + "/" + file.first) << file.second;
        MAP::init(rooms.c_str());
    }

    std::string rooms, work;
};
} // namespace

TEST_F(EngineFault, BadDataStopsTheEngineAndNoWaitForItHangs)
{
    // Caught: bad data ended the program with exit on the engine thread, whose exit handlers
    // destroyed what the interface was drawing and joined the engine thread from itself.
    const struct {
        const char *name;
        std::map<std::string, std::string> files;
        const char *said;
    } cases[] = {
        {"a room type without fragments",
         {{"village.map", "#<.+\n"}},
         "No map fragment for room type ROOMTYPE_DEPTH1 (files beginning with \"r\")"},
        {"a village without a free square",
         {{"village.map", "#^+\n#^#\n"}, {"r1.map", "#..+\n+..#\n"}},
         "No free walkable square for the avatar in village fragment "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MAP::clearFragments();
        writeRooms(c.files);
        const auto start = std::chrono::steady_clock::now();
        auto frame = [&] {
            // A wait that never returns fails the test rather than holding it for ever.
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60))
                std::abort();
        };
        ENGINE engine(nullptr, 1);
        EXPECT_FALSE(engine.hasFault());
        engine.queue(ACTION_RESTART, 1);
        EXPECT_FALSE(engine.awaitRebuild(frame));
        ASSERT_TRUE(engine.hasFault());
        EXPECT_EQ(engine.fault().rfind(c.said, 0), 0u) << engine.fault();
        EXPECT_EQ(engine.copyMap(), nullptr);
        // Nothing more is carried out, and a later wait returns too.
        engine.queue(ACTION_SAVE);
        engine.awaitSave(frame);
        engine.queue(ACTION_RESTART, 1);
        EXPECT_FALSE(engine.awaitRebuild(frame));
        EXPECT_EQ(engine.copyMap(), nullptr);
    }
}
