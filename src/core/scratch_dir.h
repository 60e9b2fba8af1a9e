// SCRATCH_DIR: a folder of one run's own, and the removal of those left by runs that were killed.
#pragma once

#include <string>

// Made under a unique name and held by a lock on the folder while the run lives: a run killed
// before it could remove its folder leaves it unlocked, and the next run of the same kind
// removes it.
class SCRATCH_DIR
{
  public:
    SCRATCH_DIR() = default;
    SCRATCH_DIR(const SCRATCH_DIR &) = delete;
    SCRATCH_DIR &operator=(const SCRATCH_DIR &) = delete;
    // Lets go of the lock; the folder stays unless remove was called.
    ~SCRATCH_DIR();

    // Removes the stale folders parent/prefix.XXXXXX, then makes a new one; false, with errno
    // set, when it could not be made.
    [[nodiscard]] bool make(const std::string &parent, const std::string &prefix);
    // parent/prefix.XXXXXX; empty before make.
    const std::string &path() const { return myPath; }
    // The folder with everything in it, links never followed; false when some of it stayed.
    bool remove();

  private:
    std::string myPath;
    int myLock = -1;
};

// Removes every folder parent/prefix.XXXXXX that no run holds and that nothing has changed in
// for a while (a run only just made holds its lock a moment later); gives how many.
int scratch_removeStale(const std::string &parent, const std::string &prefix);
