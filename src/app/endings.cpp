// The ends of a game: the death fade and what follows it, the victory claim, and the ending
// files a victory writes.
#include "app/interface.h"
#include "app/morgue.h"

#include "core/checked_file.h"
#include "core/data_dir.h"
#include "core/rand.h"
#include "core/scramble.h"
#include "core/text.h"
#include "creatures/mob.h"
#include "creatures/msg.h"
#include "engine/engine.h"
#include "ui/gfx_fade.h"
#include "ui/gfxengine.h"
#include "world/game_state.h"
#include "world/map.h"
#include "world/save_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace
{
const uint32_t DEATH_FADE_MS = 5000;
const uint32_t DEATH_TURN_MS = 200;
// The largest ending file read; the shipped ones are under 3 kB.
const size_t ENDING_MAX_BYTES = 1 << 20;

MOB *shownAvatar()
{
    return glbMap ? glbMap->getAvatar() : nullptr;
}

bool failWrite(const char *path)
{
    std::fprintf(stderr, "Could not write %s: %s\n", path, std::strerror(errno));
    return false;
}
} // namespace

void deathCoolDown()
{
    const uint32_t start = gfx_elapsedMs();
    uint32_t nextTurn = start + DEATH_TURN_MS;
    while (!gfx_isWindowClosed()) {
        uint32_t now = gfx_elapsedMs();
        // However slowly frames come, the world goes on at five turns a second, and only for
        // the five seconds of the fade, however late the last frame is.
        const uint32_t until = std::min(now, start + DEATH_FADE_MS);
        for (; nextTurn <= until; nextTurn += DEATH_TURN_MS)
            glbEngine->queue(ACTION_WAIT);
        float left = 1.0f - float(now - start) / float(DEATH_FADE_MS);
        if (left < 0)
            break;
        gfx_setFade(uint8_t(left * 255));
        redrawWorld();
    }
    gfx_setFade(0);
    redrawWorld();
    gfx_clearKeyBuf();
    gfx_setFade(255);
}

bool avatarIsDead()
{
    MOB *avatar = shownAvatar();
    return avatar && avatar->getHP() <= 0;
}

bool afterDeath()
{
    // The view at the death, written once the fade is over, as writing takes a while and keys
    // pressed before the fade must not outlast it.
    MORGUE_FACTS record = morgue_capture(morgue_deathEnding());
    deathCoolDown();
    morgue_record(record);
    popupText(text_lookup("game", "lose"), 0);
    if (optionsMenu())
        return true;
    return reloadLevel(false);
}

bool artMessage(bool clean, FILE_OPS &ops)
{
    const std::string from = data_path(clean ? "data/level.dat" : "data/game.dat");
    const char *to = clean ? "../NOORCS.TXT" : "../ARTMSG.TXT";
    // A missing ending file leaves the text empty; one refused writes nothing.
    std::string scrambled;
    CHECKED_READ read = file_readChecked(from, ENDING_MAX_BYTES, scrambled);
    if (!read && read.fault != CHECKED_MISSING) {
        std::fprintf(stderr, "Could not write %s: %s cannot be read (%s)\n", to, from.c_str(),
                     read.why.c_str());
        return false;
    }
    // Decoded whole first, then written through a temporary file: a failed write leaves the
    // ending of an earlier victory as it was.
    char *decoded = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&decoded, &size);
    if (!out)
        return failWrite(to);
    FILE *in = scrambled.empty() ? nullptr : fmemopen(&scrambled[0], scrambled.size(), "rb");
    bool ok = scrambled.empty() || (in && scramble_decode(in, out));
    if (in)
        std::fclose(in);
    rand_setseed(long(time(nullptr)));
    if (std::fclose(out) != 0)
        ok = false;
    std::string text(decoded ? decoded : "", decoded ? size : 0);
    std::free(decoded);
    if (!ok)
        return failWrite(to);
    return save_writeAtomically(to, text, ops);
}

bool claimVictory()
{
    MOB *avatar = shownAvatar();
    if (!avatar)
        return false;
    if (avatar->getHP() <= 0 || glbMap->getNumOrcs() > 0) {
        msg_report("You haven't achieved victory conditions.  ");
        return false;
    }
    // Read once: the frames the text runs take newer copies of the game.
    const bool clean = glbFinalPax;
    const bool wasDeluded = glbWasDeluded;
    morgue_record(morgue_capture(clean
                                     ? "Won the clean victory: no orcs left, and no mana ever spent."
                                     : "Won the victory: no orcs left."));
    popupText(text_lookup("game", clean ? "cleanvictory" : "victory"), 0);
    if (clean || wasDeluded)
        (void)artMessage(clean);
    if (reloadLevel(false))
        return true;
    return optionsMenu();
}
