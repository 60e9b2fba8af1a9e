// The start of every move: speed phases, the avatar's timers, digestion.
#include "ai_fixture.h"

#include <algorithm>

// Calls aiForcedAction() by hand, once a move, and advances the clock with spd_inctime() in
// between, as what the call does depends on the phase. True means the creature loses its move,
// false that it is free to act. The same call also runs blindness, poison and digestion, so the
// tests read their effects from items, hit points and messages after it. The expected numbers rely
// on the clock starting in phase 0.
TEST_F(AiTest, WhoActsInEachMoveOfTheFiveMoveCycle)
{
    ROOM *r = room({"......"});
    MOB *ordinary = place(MOB_RAT, r, 0, 0);
    MOB *fast = place(MOB_BAT, r, 1, 0);
    MOB *slowed = place(MOB_RAT, r, 2, 0);
    slowed->giftItem(ITEM_SLOW);
    MOB *hasted = place(MOB_RAT, r, 3, 0);
    hasted->giftItem(ITEM_HASTED);
    // Moves 1 to 5 run through the phases 0, 2, 3, 0, 1.
    const struct {
        const char *name;
        MOB *mob;
        // One letter a move, Y where the creature may act. The slowed rat, "YNNYN", acts in moves
        // 1 and 4, the two of phase 0, while the bat misses only phase 3 and the hasted rat only
        // phase 1.
        const char *acts;
    } cases[] = {
        {"ordinary", ordinary, "YYNYN"},
        {"fast", fast, "YYNYY"},
        {"slowed", slowed, "YNNYN"},
        {"hasted", hasted, "YYYYN"},
    };
    // The clock advances after all four have been asked, so they are compared in the same phase.
    for (int move = 0; move < 5; move++, spd_inctime()) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in move " + std::to_string(move + 1));
            EXPECT_EQ(!c.mob->aiForcedAction(), c.acts[move] == 'Y');
        }
    }
}

TEST_F(AiTest, AMeditatingAvatarNeverLosesAMove)
{
    ROOM *r = room({"..."});
    MOB *avatar = place(MOB_AVATAR, r, 1, 0);
    avatar->meditateMove(avatar->getPos());
    // Ten moves are two full cycles, so the phases 3 and 1, in which an ordinary creature loses
    // its move, each come twice.
    for (int move = 0; move < 10; move++, spd_inctime()) {
        SCOPED_TRACE(move + 1);
        EXPECT_FALSE(avatar->aiForcedAction());
    }
}

TEST_F(AiTest, BlindnessOfTenEndsAfterItsTenMoves)
{
    ROOM *r = room({"..."});
    MOB *avatar = place(MOB_AVATAR, r, 0, 0);
    avatar->giftItem(ITEM_BLIND);
    messages.clear();
    // The timer runs in phases 0 and 2 only: two moves of every five.
    int heartbeats = 0;
    for (int move = 0; move < 40 && avatar->hasItem(ITEM_BLIND); move++, spd_inctime()) {
        int phase = spd_getphase();
        (void)avatar->aiForcedAction();
        heartbeats += phase == 0 || phase == 2;
    }
    EXPECT_FALSE(avatar->hasItem(ITEM_BLIND));
    // The tally includes the move on which the item goes: ten blind ones and the one that ends
    // them. With phases 0, 2, 3, 0, 1 the eleventh falls on move 17, well inside the limit of 40.
    EXPECT_EQ(heartbeats, 11);
    EXPECT_EQ(count("You can see!"), 1);
}

TEST_F(AiTest, DigestionAndPoisonHurtInTheOrdinaryPhasesAndADeathSpendsTheMove)
{
    ROOM *r = room({"..."});
    MOB *avatar = place(MOB_AVATAR, r, 0, 0);
    avatar->setSwallowed(true);
    messages.clear();
    int hp = avatar->getHP();
    spd_inctime();
    spd_inctime(); // phase 3: nothing happens to it
    (void)avatar->aiForcedAction();
    EXPECT_EQ(avatar->getHP(), hp);
    spd_inctime(); // phase 0
    // Being digested costs hit points but not the move, so the answer is still false.
    EXPECT_FALSE(avatar->aiForcedAction());
    EXPECT_GE(hp - avatar->getHP(), 1);
    EXPECT_LE(hp - avatar->getHP(), 4);
    EXPECT_EQ(count("You are digested!"), 1);

    MOB *rat = place(MOB_RAT, r, 2, 0);
    rat->giftItem(ITEM_POISON);
    // Brings the rat to exactly 1 hit point, so that the first sting kills it.
    rat->gainHP(1 - rat->getHP());
    bool spent = false;
    // A sting comes by chance, hence up to 40 moves. The loop ends with the death, so spent keeps
    // the answer of the very call that killed the rat.
    for (int move = 0; move < 40 && !rat->isDead(); move++, spd_inctime())
        spent = rat->aiForcedAction();
    EXPECT_TRUE(rat->isDead());
    EXPECT_TRUE(spent);
    EXPECT_GE(count("rat is poisoned!"), 1);
}

TEST_F(AiTest, PoisonStingsInHalfTheOrdinaryMovesAndDigestionOneToFour)
{
    ROOM *r = room({"..."});
    MOB *avatar = place(MOB_AVATAR, r, 0, 0);
    MOB *yeti = place(MOB_YETI, r, 2, 0);
    ITEM *poison = yeti->giftItem(ITEM_POISON);
    avatar->setSwallowed(true);
    int stings = 0, ordinary = 0, least = 99, most = 0;
    for (int move = 0; move < 1000; move++, spd_inctime()) {
        // The timer and both creatures' hit points are topped up every move, so the poison never
        // runs out, nobody dies, and each loss measured below belongs to this move alone.
        poison->setTimer(100);
        yeti->gainHP(100);
        avatar->gainHP(100);
        const int phase = spd_getphase();
        (void)yeti->aiForcedAction();
        (void)avatar->aiForcedAction();
        const int digested = avatar->getDef().maxhp - avatar->getHP();
        if (phase == 0 || phase == 2) {
            ordinary++;
            stings += yeti->getHP() < yeti->getDef().maxhp;
            least = std::min(least, digested);
            most = std::max(most, digested);
        } else {
            EXPECT_EQ(digested, 0);
        }
    }
    // Phases 0 and 2 make up three moves in five, so 1000 moves give 600 samples. Their share has
    // a standard deviation of about 0.02, and 0.08 allows four of those.
    EXPECT_NEAR(double(stings) / ordinary, 0.5, 0.08);
    // The countdown every move lowers stops at nothing.
    EXPECT_EQ(yeti->getSpareCountdown(), 0);
    // Both ends of the range must turn up among the 600 draws, so a range that is too narrow fails
    // as surely as one that is too wide.
    EXPECT_EQ(least, 1);
    EXPECT_EQ(most, 4);
}
