// MSG_HISTORY: the last lines written to the message panel, for the history pop-up.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

class MSG_HISTORY
{
  public:
    static constexpr int MAX_LINES = 500;

    // Fed with what the message panel is given, before its own wrapping; a line is what runs
    // between two line breaks, usually one turn.
    void appendText(const char *text);
    void newLine();
    void clear();

    // Oldest first; the line being written is the last. A turn that said the same as the one
    // before it is kept once, with " (xN)" after its words.
    std::vector<std::string> lines() const;

    // Rows of at most width characters. A wrapped line goes on under the start of its message,
    // past its leading spaces and its "> " prompt.
    static std::vector<std::string> wrap(const std::vector<std::string> &lines, int width);

  private:
    // A line just ended: folded into the one before when it says the same.
    void endLine();

    mutable std::mutex myLock;
    std::deque<std::string> myLines;
    // How many turns in a row each line stands for.
    std::deque<int> myRepeats;
};

// The history of the program's message panel.
MSG_HISTORY &msg_history();
