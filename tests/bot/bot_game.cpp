// BOT_GAME: the driver: a command sent, the engine awaited, the new copy read, as a player's
// interface does; the victory claimed as the "v" key claims it.
#include "bot_game.h"

#include "app/interface.h"
#include "app/morgue.h"
#include "bot/bot_view.h"
#include "core/text.h"
#include "creatures/mob.h"
#include "creatures/msg.h"
#include "engine/engine.h"
#include "items/item.h"
#include "world/game_state.h"
#include "world/map.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace
{
// Long enough for a sanitizer build on a loaded machine to finish any one command.
const auto HANG = std::chrono::seconds(120);

// Keeps the game's messages as one string, from which the cause of death and the morgue's lines
// are later cut. It is the registered sink for as long as it lives. Copying is barred because the
// registration holds this object's address, and the end of a copy would unregister the original.
class BOT_MESSAGES : public MSG_SINK
{
  public:
    BOT_MESSAGES() { msg_registersink(this); }
    ~BOT_MESSAGES() override { msg_registersink(nullptr); }
    BOT_MESSAGES(const BOT_MESSAGES &) = delete;
    BOT_MESSAGES &operator=(const BOT_MESSAGES &) = delete;

    void appendText(const char *text) override
    {
        myText += text;
        // Trimming waits until the text passes 32768 characters and then cuts it back to the
        // newest 16384, so the costly erase from the front is not done at each append.
        if (myText.size() > 2 * KEPT)
            myText.erase(0, myText.size() - KEPT);
    }
    bool atLineStart() const override { return myText.empty() || myText.back() == '\n'; }
    void newLine() override { myText += '\n'; }
    std::string text() const
    {
        // The string is copied under the message lock, so the caller can search its own copy while
        // later messages are appended to this one.
        std::lock_guard<LOCK> hold(glbMsgLock);
        return myText;
    }

  private:
    static const size_t KEPT = 1 << 14;
    std::string myText;
};

// Gives an empty string for a file that cannot be opened, just as for an empty one; claim has to
// tell the two apart from a match.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// The sentence that told of the avatar's death: the last that kills "you".
std::string deathMessage(const std::string &messages)
{
    static const char *const deaths[] = {"kills you", "You are killed", "kill yourself"};
    size_t best = std::string::npos;
    for (const char *death : deaths) {
        // The last place of each phrase is found and the furthest one wins. The test for npos is
        // needed because npos is the largest size_t, so no position would ever compare greater
        // than it.
        size_t at = messages.rfind(death);
        if (at != std::string::npos && (best == std::string::npos || at > best))
            best = at;
    }
    if (best == std::string::npos)
        return "unknown";
    // Cuts out the sentence around the phrase: "You hit. The orc kills you!" starts after the full
    // stop at 7 and ends before the "!", giving "The orc kills you" once the leading space is
    // dropped. With no end mark it runs to the end of the text.
    size_t start = messages.find_last_of(".!\n", best);
    start = start == std::string::npos ? 0 : start + 1;
    size_t end = messages.find_first_of("!.", best);
    std::string sentence = messages.substr(start, end == std::string::npos ? end : end - start);
    while (!sentence.empty() && sentence[0] == ' ')
        sentence.erase(0, 1);
    return sentence;
}

// Owns the engine and one reference to the newest level copy. Commands go through it one at a
// time, each finished before the next is sent.
class DRIVER
{
  public:
    explicit DRIVER(long seed) : myEngine(std::make_unique<ENGINE>(nullptr, seed))
    {
        glbEngine = myEngine.get();
    }
    ~DRIVER()
    {
        if (myCopy)
            myCopy->decRef();
        // Reset by hand, as the member would otherwise be destroyed after this body, when
        // glbEngine is already null.
        myEngine.reset();
        glbEngine = nullptr;
    }
    DRIVER(const DRIVER &) = delete;
    DRIVER &operator=(const DRIVER &) = delete;

    void send(const COMMAND &command)
    {
        // The count is read before the command is queued. Read afterwards, it might already
        // include this command, and the loop would wait for one more that never comes.
        const long target = myEngine->commandsDone() + 1;
        myEngine->queue(command);
        const auto start = std::chrono::steady_clock::now();
        while (myEngine->commandsDone() < target) {
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            // A hang ends the process by a signal, which playAll in the parent sees as a failed
            // process; the results already flushed are kept.
            if (std::chrono::steady_clock::now() - start > HANG) {
                std::fprintf(stderr, "orc_bot: the engine hangs\n");
                std::abort();
            }
        }
        if (command.myAction == ACTION_RESTART)
            (void)myEngine->awaitRebuild([] {});
        // Pop-ups are read and put away, and shops are never asked for: the bot buys by command.
        while (myEngine->getNextPopup().buffer())
            ;
        while (myEngine->getNextShopper() != MOB_NONE)
            ;
        // The reference to the previous copy is given up here, so a pointer or reference got
        // through copy() must not be used after the next send.
        if (myCopy)
            myCopy->decRef();
        myCopy = myEngine->copyMap();
        // As the interface does: the game read beside the level is the one published with it.
        if (myCopy)
            glb_game() = myCopy->game();
    }
    // Borrowed, not counted: the caller must not release it. It can be null, which ends the loop
    // in bot_playGame.
    const MAP *copy() const { return myCopy; }

  private:
    std::unique_ptr<ENGINE> myEngine;
    MAP *myCopy = nullptr;
};

// The claim of the "v" key, headless: the conditions it checks on the level shown, then the
// ending file it writes, checked against the ending's own text.
bool claim(const MAP &level, BOT_RESULT &result)
{
    // A false return leaves the game running: bot_playGame then sends a wait in place of the
    // claim.
    const MOB *avatar = level.getAvatar();
    if (!avatar || avatar->isDead() || level.getNumOrcs() > 0)
        return false;
    const bool clean = glbFinalPax;
    if (!text_lookup("game", clean ? "cleanvictory" : "victory").strlen())
        return false;
    // This win names no ending file, so endingFile stays empty and endingGood stays false.
    if (!clean && !glbWasDeluded)
        return true;
    result.endingFile = clean ? "NOORCS.TXT" : "ARTMSG.TXT";
    const std::string written = "../" + result.endingFile;
    // Games of one process share a folder, so a file left by an earlier win is removed first;
    // otherwise it could pass for the one written now.
    std::remove(written.c_str());
    const std::string plain =
        readFile(std::string(ORC_SOURCE_DIR "/game/") + (clean ? "noorcs.txt" : "artmsg.txt"));
    // The check that the source is not empty matters because two unreadable files would both read
    // as "" and compare equal.
    result.endingGood = artMessage(clean) && !plain.empty() && readFile(written) == plain;
    return true;
}

// The game's own record of a game that ended, with what the bot's messages kept.
std::string keepMorgue(const MAP &level, const BOT_RESULT &result, const std::string &said,
                       const std::string &folder)
{
    // The outcome must be set before this is called: it starts as OUT_OF_MOVES, for which no
    // record is kept.
    const MOB *avatar = level.getAvatar();
    if (folder.empty() || !avatar || result.outcome == BOT_RESULT::OUT_OF_MOVES)
        return "";
    MORGUE_FACTS facts;
    if (result.outcome == BOT_RESULT::DIED)
        facts.ending = morgue_deathEnding();
    else
        facts.ending = result.endingFile == "NOORCS.TXT"
                           ? "Won the clean victory: no orcs left, and no mana ever spent."
                           : "Won the victory over the orcs.";
    facts.date = "-";
    facts.game = character_facts();
    // Each piece that ends in a newline becomes one message, and the newest 50 are then kept.
    size_t start = 0;
    for (size_t end; (end = said.find('\n', start)) != std::string::npos; start = end + 1)
        facts.messages.push_back(said.substr(start, end - start));
    if (facts.messages.size() > 50)
        facts.messages.erase(facts.messages.begin(), facts.messages.end() - 50);
    // Plan and seed make the name, such as "clean-7", so games of different seeds or plans do not
    // share a stamp.
    const std::string stamp =
        std::string(bot_planName(result.plan)) + "-" + std::to_string(result.seed);
    std::string path = morgue_write(folder, stamp, morgue_text(level, *avatar, facts));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
} // namespace

// The name is also the plan's form in a result line: bot_readResults compares it with "clean" and
// takes anything else as DELUSION, so the two must change together.
const char *bot_planName(BOT_PLAN plan)
{
    return plan == BOT_PLAN::CLEAN ? "clean" : "other";
}

// bot_readResults matches "won" and "died" exactly and reads other text as OUT_OF_MOVES.
const char *bot_outcomeName(BOT_RESULT::OUTCOME outcome)
{
    switch (outcome) {
    case BOT_RESULT::WON:
        return "won";
    case BOT_RESULT::DIED:
        return "died";
    default:
        return "out of moves";
    }
}

BOT_RESULT bot_playGame(long seed, BOT_PLAN plan, long maxMoves, FILE *trace,
                        const std::string &morgueDir)
{
    BOT_RESULT result;
    result.seed = seed;
    result.plan = plan;
    // A restart resumes a save when there is one, so the save of the game before is removed to get
    // a new game from the seed.
    std::remove(MAP::SAVE_FILE);
    // Declared before the driver so that it is destroyed after it: the engine is gone before its
    // message sink is.
    BOT_MESSAGES messages;
    DRIVER driver(seed);
    COMMAND restart;
    restart.myAction = ACTION_RESTART;
    restart.myDX = 1;
    driver.send(restart);
    BOT bot(plan);
    // Leaving by this condition keeps the default outcome, OUT_OF_MOVES; a death or a victory
    // breaks out below.
    while (result.moves < maxMoves && driver.copy()) {
        const MAP &level = *driver.copy();
        const MOB *avatar = level.getAvatar();
        if (avatar)
            result.tier = bot_tier(avatar->getPos());
        result.deepest = std::max(result.deepest, result.tier);
        result.reachedFinal = result.reachedFinal || result.tier == 6;
        BOT_MOVE move = bot.next(level);
        if (trace && avatar)
            std::fprintf(trace, "%ld tier %d room %d hp %d mp %d gold %d frontier %d [%s, %s]: %s\n",
                         result.moves, result.tier, avatar->getPos().roomId(), avatar->getHP(),
                         avatar->getMP(), bot_gold(*avatar), bot.frontier(),
                         avatar->lookupWeapon() ? avatar->lookupWeapon()->getName().buffer() : "-",
                         avatar->lookupArmour() ? avatar->lookupArmour()->getName().buffer() : "-",
                         bot.intent().c_str());
        // The bot's stop is counted as a death. The outcome is set first because keepMorgue
        // chooses the ending by it.
        if (move.kind == BOT_MOVE::STOP) {
            result.outcome = BOT_RESULT::DIED;
            result.morgue = keepMorgue(level, result, messages.text(), morgueDir);
            result.cause = deathMessage(messages.text());
            if (trace && avatar) {
                for (int i = 0; i < avatar->inventory().entries(); i++)
                    std::fprintf(trace, "carried: %s\n", avatar->inventory()(i)->getName().buffer());
            }
            if (trace) {
                const std::string said = messages.text();
                std::fprintf(trace, "%s\n", said.substr(said.size() > 3000 ? said.size() - 3000 : 0).c_str());
            }
            break;
        }
        if (move.kind == BOT_MOVE::CLAIM_VICTORY) {
            if (claim(level, result)) {
                result.outcome = BOT_RESULT::WON;
                result.morgue = keepMorgue(level, result, messages.text(), morgueDir);
                break;
            }
            // A refused claim becomes a wait that counts as a move, so a bot that goes on claiming
            // still reaches maxMoves.
            move.kind = BOT_MOVE::SEND;
            move.command = COMMAND();
            move.command.myAction = ACTION_WAIT;
        }
        driver.send(move.command);
        result.moves++;
    }
    result.clock = spd_gettime();
    return result;
}
