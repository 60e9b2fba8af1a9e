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

    // Oldest first; the line being written is the last.
    std::vector<std::string> lines() const;

    // Rows of at most width characters. A wrapped line goes on under the start of its message,
    // past its leading spaces and its "> " prompt.
    static std::vector<std::string> wrap(const std::vector<std::string> &lines, int width);

  private:
    mutable std::mutex myLock;
    std::deque<std::string> myLines;
};

// The history of the program's message panel.
MSG_HISTORY &msg_history();
