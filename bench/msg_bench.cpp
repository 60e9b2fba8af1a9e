// Benchmark of message formatting: a two-participant message rendered and reported.
#include "creatures/mob.h"
#include "creatures/msg.h"
#include "world/map.h"
#include "world/room.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
// Keeps the last report, as a panel would keep its text.
class LAST_MESSAGE : public MSG_SINK
{
  public:
    // Each piece replaces the one before, so the string holds one piece at most and does not grow
    // however many rounds are run.
    void appendText(const char *text) override { myText = text; }
    bool atLineStart() const override { return myText.empty(); }
    void newLine() override { myText.clear(); }

    std::string myText;
};

void BM_MsgFormatTwoParticipants(benchmark::State &state)
{
    // The reference taken here keeps the level alive through the loop, and the decRef at the end
    // gives it back.
    MAP *map = new MAP;
    map->incRef();
    auto owned = std::make_unique<ROOM>();
    owned->resize(2, 1);
    for (int x = 0; x < 2; x++)
        owned->setTile(x, 0, TILE_FLOOR);
    // Taken before the move, which leaves the unique_ptr empty; the squares for both creatures are
    // built through this pointer.
    ROOM *room = owned.get();
    map->addRoom(std::move(owned));
    MOB *avatar = MOB::create(MOB_AVATAR);
    avatar->move(room->buildPos(0, 0), false);
    map->setAvatar(avatar);
    MOB *rat = MOB::create(MOB_RAT);
    rat->move(room->buildPos(1, 0), false);

    LAST_MESSAGE sink;
    msg_registersink(&sink);
    for (auto _ : state) {
        msg_format("%S %v %O.", rat, "bite", avatar);
        benchmark::DoNotOptimize(sink.myText.data());
    }
    // The sink is a local of this function, so it must be unregistered before the function
    // returns, or a later message could reach a dead object.
    msg_registersink(nullptr);
    map->decRef();
}
BENCHMARK(BM_MsgFormatTwoParticipants);
} // namespace
