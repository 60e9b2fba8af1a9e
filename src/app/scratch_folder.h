// SCRATCH_FOLDER: a game folder of one run's own, for the games the player did not start
// (a replay, the demo), so that the player's saved game is never read or written by them.
#pragma once

#include "core/scratch_dir.h"

#include <string>

// A folder beside the player's save folder, so that ".." is still the game directory; the
// game runs in it, and it goes with everything in it at the end.
class SCRATCH_FOLDER
{
  public:
    SCRATCH_FOLDER() = default;
    SCRATCH_FOLDER(const SCRATCH_FOLDER &) = delete;
    SCRATCH_FOLDER &operator=(const SCRATCH_FOLDER &) = delete;
    ~SCRATCH_FOLDER() { leave(); }

    // Makes "../purpose.XXXXXX" and works in it, after removing those a killed run left;
    // false, with one line on standard error, when it could not.
    [[nodiscard]] bool enter(const char *purpose);

  private:
    void leave();
    static bool fail(const std::string &what);

    int myHome = -1;
    SCRATCH_DIR myFolder;
};
