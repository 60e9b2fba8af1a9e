// The record of each game: a plain text file written in morgue/ of the game folder when the
// avatar dies or the game is won.
#pragma once

#include "app/character_sheet.h"
#include "world/save_file.h"

#include <string>
#include <vector>

class MAP;
class MOB;

struct MORGUE_FACTS {
    // "Killed by a rat.", "Won the clean victory.", ...
    std::string ending;
    // When it ended, as the heading gives it, and as the file's name does.
    std::string date;
    std::string stamp;
    GAME_FACTS game;
    // Oldest first; the last 50 are kept.
    std::vector<std::string> messages;
    // The view at the end, a row of 80 characters at most each.
    std::vector<std::string> view;
};

// How the avatar of the game in play met its end, from what the game kept of the harm.
std::string morgue_deathEnding();
std::string morgue_text(const MAP &map, const MOB &avatar, const MORGUE_FACTS &facts);
// Writes text as folder/orcvale-DATE-TIME.txt (a new name, never over an earlier record),
// through a temporary file; the folder is made when missing. The path written, or "" with one
// line on standard error.
std::string morgue_write(const std::string &folder, const std::string &stamp,
                         const std::string &text, FILE_OPS &ops = FILE_OPS::system());

// morgue_ending.cpp, interface thread. What the record holds of the end as it is shown now
// (the view, the messages), taken at once; then the record of the game shown written into
// "../morgue", and the player told where.
MORGUE_FACTS morgue_capture(const std::string &ending);
void morgue_record(const MORGUE_FACTS &facts);
