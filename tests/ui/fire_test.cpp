// Fire bars: the colour curves, constant bars, the coin pile stepped tick by tick, and textures
// shared with the drawing thread.
#include "fixtures/console_fixture.h"

#include "core/rand.h"
#include "ui/firefly.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace
{

using RGB = std::array<int, 3>;

RGB curve(FireCurve c, float heat)
{
    unsigned char rgb[3];
    FIRETEX::firecurve(c, heat, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

RGB texel(const FIRETEX &t, int x, int y)
{
    const unsigned char *rgb = t.texel(x, y);
    return {rgb[0], rgb[1], rgb[2]};
}

const RGB BLACK = {0, 0, 0};

// Holds one reference to a texture for the length of a test.
struct HELDTEX {
    explicit HELDTEX(FIRETEX *t) : tex(t) { tex->incRef(); }
    ~HELDTEX() { tex->decRef(); }
    FIRETEX *tex;
};

// A bar's texture, released when the test is done with it.
struct TAKENTEX {
    explicit TAKENTEX(FIREFLY &f) : tex(f.getTex()) {}
    ~TAKENTEX() { tex->decRef(); }
    const FIRETEX &operator*() const { return *tex; }
    FIRETEX *tex;
};

TEST(FireCurve, ChannelsAreTruncatedAndClampedPerCurve)
{
    struct CurveCase {
        const char *name;
        FireCurve curve;
        float heat;
        RGB want;
    };
    const CurveCase cases[] = {
        // 256 x 0.5 + 128 clamps; 2 x 255 x (0.5 - 0.33333334) = 84.999995.
        {"blood at half heat", FIRECURVE_BLOOD, 0.5f, {255, 84, 0}},
        {"blood at no heat is black", FIRECURVE_BLOOD, 0, BLACK},
        {"mana below zero is black", FIRECURVE_MANA, -0.5f, BLACK},
        {"poison at no heat is black", FIRECURVE_POISON, 0, BLACK},
        {"gold at no heat keeps its formula", FIRECURVE_GOLD, 0, {128, 128, 0}},
        {"gold at full heat, just under 170", FIRECURVE_GOLD, 1, {255, 255, 169}},
        // 255 x (1 - 0.6666667) is just under 85.
        {"fire at full heat", FIRECURVE_FIRE, 1, {255, 255, 84}},
        {"fire at a tenth", FIRECURVE_FIRE, 0.1f, {76, 0, 0}},
        {"ice mirrors fire", FIRECURVE_ICE, 0.5f, {0, 84, 255}},
        {"grey truncates", FIRECURVE_GREY, 0.5f, {127, 127, 127}},
        {"mana at three quarters", FIRECURVE_MANA, 0.75f, {21, 212, 255}},
        {"poison at three quarters", FIRECURVE_POISON, 0.75f, {106, 255, 106}},
        {"heat past 1 saturates", FIRECURVE_GREY, 1.5f, {255, 255, 255}},
        {"no such curve", FireCurve(7), 0.5f, BLACK},
        {"no heat at all", FIRECURVE_FIRE, std::nanf(""), BLACK},
    };
    for (const CurveCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(curve(c.curve, c.heat), c.want);
    }
}

TEST(FireBar, TheRatioLightsTheFarEndOfTheBar)
{
    struct BarCase {
        const char *name;
        bool horizontal;
        int width, height;
        float ratio;
        int firstLit;
    };
    const BarCase cases[] = {
        {"full", true, 80, 1, 1, 0},
        {"half lights columns 40 to 79", true, 80, 1, 0.5f, 40},
        {"a tenth", true, 80, 1, 0.1f, 72},
        {"empty", true, 80, 1, 0, 80},
        {"above full", true, 80, 1, 1.5f, 0},
        {"below empty", true, 80, 1, -0.2f, 80},
        {"not a number", true, 80, 1, std::nanf(""), 80},
        {"half of a column lights its bottom rows", false, 20, 48, 0.5f, 24},
        {"one coin in 960", false, 20, 48, 1.0f / 960, 47},
    };
    for (const BarCase &c : cases) {
        SCOPED_TRACE(c.name);
        FIRETEX *t = new FIRETEX(c.width, c.height);
        HELDTEX held(t);
        // Gold is not black at heat 0, so every lit cell shows.
        t->buildFromConstant(c.horizontal, c.ratio, FIRECURVE_GOLD);
        int length = c.horizontal ? c.width : c.height;
        for (int along = 0; along < length; along++) {
            RGB want = along < c.firstLit
                           ? BLACK
                           : curve(FIRECURVE_GOLD, 1.5f * float(along) / float(length));
            int across = c.horizontal ? c.height : c.width;
            for (int k = 0; k < across; k++) {
                RGB got = c.horizontal ? texel(*t, along, k) : texel(*t, k, along);
                ASSERT_EQ(got, want) << "cell " << along << ", " << k;
            }
        }
    }
}

TEST(FireBar, ItsTextureIsRebuiltForANewRatioCurveOrMode)
{
    auto bar = FIREFLY::makeStill(0, 80, 1, FIRECURVE_BLOOD, true);
    bar->setConstant(true);
    bar->setRatioLiving(0.5f);
    bar->tick(0.02f);
    TAKENTEX half(*bar);
    EXPECT_EQ(texel(*half, 39, 0), BLACK);
    EXPECT_EQ(texel(*half, 40, 0), curve(FIRECURVE_BLOOD, 0.75f));

    bar->tick(0.02f);
    TAKENTEX same(*bar);
    EXPECT_EQ(same.tex, half.tex) << "nothing changed, nothing rebuilt";

    // Becoming poisoned recolours the bar at the same ratio.
    bar->setCurve(FIRECURVE_POISON);
    bar->tick(0.02f);
    TAKENTEX poisoned(*bar);
    EXPECT_NE(poisoned.tex, half.tex);
    EXPECT_EQ(texel(*poisoned, 40, 0), curve(FIRECURVE_POISON, 0.75f));
    EXPECT_EQ(texel(*half, 40, 0), curve(FIRECURVE_BLOOD, 0.75f)) << "a held texture stays";

    bar->setRatioLiving(0.25f);
    bar->tick(0.02f);
    TAKENTEX quarter(*bar);
    EXPECT_EQ(texel(*quarter, 59, 0), BLACK);
    EXPECT_EQ(texel(*quarter, 60, 0), curve(FIRECURVE_POISON, 1.125f));
}

class CoinPile : public ::testing::Test
{
  protected:
    void SetUp() override { rand_setseed(1234); }

    // Until every coin has landed and the last one has settled off the coin it landed on.
    void tickUntilStill(int maxTicks = 2000)
    {
        for (int i = 0; i < maxTicks; i++) {
            pile->tick(0.02f);
            if (allSettled() && pile->getParticles().entries() == pile->getTarget()) {
                pile->tick(0.02f);
                return;
            }
        }
        FAIL() << "the pile never came to rest";
    }

    bool allSettled() const
    {
        const PTRLIST<PARTICLE> &coins = pile->getParticles();
        for (int i = 0; i < coins.entries(); i++)
            if (coins(i).state != PARTICLE_SETTLED)
                return false;
        return true;
    }

    // The cells the coins fill; fails when two share one.
    std::vector<std::vector<bool>> cells() const
    {
        std::vector<std::vector<bool>> taken(W, std::vector<bool>(H, false));
        const PTRLIST<PARTICLE> &coins = pile->getParticles();
        for (int i = 0; i < coins.entries(); i++) {
            int x = int(coins(i).x), y = int(coins(i).y);
            EXPECT_TRUE(x >= 0 && x < W && y >= 0 && y < H) << x << ", " << y;
            if (x < 0 || x >= W || y < 0 || y >= H)
                continue;
            EXPECT_FALSE(taken[x][y]) << "two coins in " << x << ", " << y;
            taken[x][y] = true;
        }
        return taken;
    }

    // Every coin lies on the floor or on a coin, with no free cell diagonally below it.
    void expectHeap() const
    {
        auto taken = cells();
        auto blocked = [&](int x, int y) { return x < 0 || x >= W || taken[x][y]; };
        for (int x = 0; x < W; x++) {
            for (int y = 0; y < H - 1; y++) {
                if (!taken[x][y])
                    continue;
                EXPECT_TRUE(taken[x][y + 1]) << "coin in the air at " << x << ", " << y;
                EXPECT_TRUE(blocked(x - 1, y + 1) && blocked(x + 1, y + 1))
                    << "coin could slide at " << x << ", " << y;
            }
        }
    }

    int topRow() const
    {
        auto taken = cells();
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                if (taken[x][y])
                    return y;
        return H;
    }

    static constexpr int W = 20, H = 48;
    std::unique_ptr<FIREFLY> pile = FIREFLY::makeStill(0, W, H, FIRECURVE_GOLD, false);
};

TEST_F(CoinPile, CoinsFallFromTheTopOneATickAndSettleIntoAHeap)
{
    pile->setTarget(200);
    pile->tick(0.02f);
    ASSERT_EQ(pile->getParticles().entries(), 1);
    const PARTICLE first = pile->getParticles()(0);
    EXPECT_EQ(first.state, PARTICLE_FALLING);
    EXPECT_LT(first.y, 1.0f) << "starts in the top row";
    pile->tick(0.02f);
    EXPECT_EQ(pile->getParticles().entries(), 2);
    EXPECT_GT(pile->getParticles()(0).y, first.y);

    tickUntilStill();
    expectHeap();
    EXPECT_LT(topRow(), H - 10) << "200 coins in 20 columns stand at least 10 high";

    // The picture shows exactly the coins, each in a shade of gold.
    TAKENTEX tex(*pile);
    auto taken = cells();
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++)
            EXPECT_EQ(texel(*tex, x, y) != BLACK, bool(taken[x][y])) << x << ", " << y;

    // A heap at rest draws the same picture tick after tick, so the frame is not presented anew.
    for (int i = 0; i < 50; i++)
        pile->tick(0.02f);
    TAKENTEX later(*pile);
    for (int x = 0; x < W; x++)
        for (int y = 0; y < H; y++)
            ASSERT_EQ(texel(*later, x, y), texel(*tex, x, y)) << x << ", " << y;
}

TEST_F(CoinPile, LessGoldTakesCoinsFromTheBottomAndTheHeapSinks)
{
    pile->setTarget(200);
    tickUntilStill();
    int top = topRow();

    pile->setTarget(100);
    for (int removed = 1; removed <= 100; removed++) {
        std::map<int, float> rowById;
        const PTRLIST<PARTICLE> &before = pile->getParticles();
        for (int i = 0; i < before.entries(); i++)
            rowById[before(i).id] = before(i).y;

        pile->tick(0.02f);
        const PTRLIST<PARTICLE> &after = pile->getParticles();
        ASSERT_EQ(after.entries(), 200 - removed) << "one coin a tick";
        for (int i = 0; i < after.entries(); i++)
            rowById.erase(after(i).id);
        ASSERT_EQ(rowById.size(), 1u);
        EXPECT_EQ(int(rowById.begin()->second), H - 1) << "taken from the bottom row";
    }
    tickUntilStill();
    expectHeap();
    EXPECT_GT(topRow(), top) << "the heap sank";
}

TEST_F(CoinPile, AConstantStackShowsTheRatioAndTheCoinsComeBackWhenAnimated)
{
    pile->setTarget(480);
    tickUntilStill(4000);
    pile->setConstant(true);
    pile->setRatioLiving(0.5f);
    pile->tick(0.02f);
    {
        TAKENTEX bar(*pile);
        EXPECT_EQ(texel(*bar, 5, 23), BLACK);
        EXPECT_EQ(texel(*bar, 5, 24), curve(FIRECURVE_GOLD, 1.5f * 24 / 48));
    }
    pile->setConstant(false);
    pile->tick(0.02f);
    TAKENTEX coins(*pile);
    auto taken = cells();
    EXPECT_EQ(texel(*coins, 5, 47) != BLACK, bool(taken[5][47]));
    EXPECT_EQ(texel(*coins, 5, 0), BLACK);
}

TEST(FireRedraw, TexelsBecomeCellBackgroundsAndCharactersStay)
{
    test_openConsole();
    fillConsole('x');
    FIRETEX *t = new FIRETEX(20, 48);
    HELDTEX held(t);
    t->buildFromConstant(false, 0.5f, FIRECURVE_GOLD);
    t->redraw(60, 2);
    EXPECT_EQ(cellBack(60, 25), (CELLCOLOUR{0, 0, 0}));
    RGB lit = curve(FIRECURVE_GOLD, 1.5f * 24 / 48);
    EXPECT_EQ(cellBack(79, 26), (CELLCOLOUR{uint8_t(lit[0]), uint8_t(lit[1]), uint8_t(lit[2])}));
    EXPECT_EQ(cellBack(59, 26), (CELLCOLOUR{0, 0, 0})) << "nothing left of the texture";
    EXPECT_EQ(cellChar(79, 26), 'x');
    // Cells past the console's edge are left out.
    t->redraw(70, 30);
    EXPECT_EQ(cellBack(79, 49), (CELLCOLOUR{0, 0, 0}));
}

// The drawing thread keeps and releases textures while the animation replaces them; the
// sanitizers see any texture freed while held, or a setting read while written.
TEST(FireThread, TexturesTakenWhileTheAnimationRunsStayWhole)
{
    FIREFLY coins(0, 20, 48, FIRECURVE_GOLD, false);
    FIREFLY health(0, 80, 1, FIRECURVE_BLOOD, true);
    health.setConstant(true);
    for (int frame = 0; frame < 300; frame++) {
        coins.setTarget(frame % 120);
        health.setRatioLiving(float(frame % 50) / 50);
        health.setCurve(frame % 60 < 30 ? FIRECURVE_BLOOD : FIRECURVE_POISON);
        if (frame % 100 == 50)
            coins.setConstant(!coins.isConstant());
        FIRETEX *a = coins.getTex();
        FIRETEX *b = health.getTex();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(a->getWidth() * a->getHeight(), 960);
        EXPECT_EQ(texel(*b, 0, 0), BLACK);
        a->decRef();
        b->decRef();
    }
}

// The cells of a bar's texture that are not black.
int litTexels(FIREFLY &f)
{
    TAKENTEX t(f);
    int lit = 0;
    for (int y = 0; y < (*t).getHeight(); y++)
        for (int x = 0; x < (*t).getWidth(); x++)
            lit += texel(*t, x, y) != BLACK;
    return lit;
}

bool eventually(const std::function<bool()> &holds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A bar at rest sleeps until a setting changes: each setting below is made once, while the
// bar rests after the one before, and a wake-up lost leaves the bar as it was.
TEST(FireThread, ABarAtRestTakesEverySettingMadeWhileItSleeps)
{
    FIREFLY bar(0, 80, 1, FIRECURVE_GOLD, true);
    bar.setConstant(true);
    for (float ratio : {0.5f, 0.25f, 1.0f, 0.1f, 0.0f, 0.75f}) {
        SCOPED_TRACE(ratio);
        bar.setRatioLiving(ratio);
        EXPECT_TRUE(eventually([&] { return litTexels(bar) == int(80 * ratio + 0.5f); }));
    }
    bar.setCurve(FIRECURVE_BLOOD);
    const RGB hottest = curve(FIRECURVE_BLOOD, 1.5f * 79 / 80);
    EXPECT_TRUE(eventually([&] { return texel(*TAKENTEX(bar), 79, 0) == hottest; }));

    FIREFLY pile(0, 20, 48, FIRECURVE_GOLD, false);
    for (int coins : {30, 12, 0, 5}) {
        SCOPED_TRACE(coins);
        pile.setTarget(coins);
        EXPECT_TRUE(eventually([&] { return litTexels(pile) == coins; }));
    }
    pile.setConstant(true);
    pile.setRatioLiving(0.5f);
    EXPECT_TRUE(eventually([&] { return litTexels(pile) == 480; }));
}

} // namespace

namespace
{
TEST(FireBar, ACurveSetWhileTheTextureIsBuiltIsDrawnNext)
{
    // Caught: the bar marked a change by resetting its last ratio, so a change made while the
    // texture of the change before was built set the same mark again and was never drawn.
    // The bar is made long, so that its build, a colour a texel, takes some tens of
    // milliseconds; the second change comes after pauses of several lengths, one of which
    // falls inside the build however quickly the machine allocates and builds.
    const int length = 3000000;
    auto bar = FIREFLY::makeStill(0, length, 1, FIRECURVE_BLOOD, true);
    bar->setConstant(true);
    bar->setRatioLiving(1.0f);
    bar->tick(0.02f);
    const struct {
        FireCurve first, second;
        int pauseMs;
    } changes[] = {
        {FIRECURVE_POISON, FIRECURVE_MANA, 3},  {FIRECURVE_BLOOD, FIRECURVE_GOLD, 8},
        {FIRECURVE_POISON, FIRECURVE_MANA, 15}, {FIRECURVE_BLOOD, FIRECURVE_GOLD, 25},
        {FIRECURVE_POISON, FIRECURVE_MANA, 40},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.pauseMs);
        bar->setCurve(c.first);
        std::thread building([&] { bar->tick(0.02f); });
        std::this_thread::sleep_for(std::chrono::milliseconds(c.pauseMs));
        bar->setCurve(c.second);
        building.join();
        bar->tick(0.02f);
        EXPECT_EQ(texel(*TAKENTEX(*bar), length - 1, 0),
                  curve(c.second, 1.5f * float(length - 1) / float(length)));
    }
}
} // namespace
