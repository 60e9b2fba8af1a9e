// The message history: lines kept as written, wrapped only when shown.
#include "ui/msg_history.h"

#include <algorithm>
#include <string>

namespace
{
std::string trimmed(const std::string &line)
{
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// A turn that said something, as opposed to a bare prompt.
bool saysSomething(const std::string &line)
{
    std::string said = trimmed(line);
    return !said.empty() && said != ">";
}
} // namespace

void MSG_HISTORY::appendText(const char *text)
{
    std::lock_guard<std::mutex> hold(myLock);
    if (myLines.empty()) {
        myLines.emplace_back();
        myRepeats.push_back(1);
    }
    // The panel is given whole lines of text or pieces of one; line feeds inside start new lines.
    for (const char *p = text ? text : ""; *p; p++) {
        if (*p != '\n') {
            myLines.back() += *p;
            continue;
        }
        endLine();
        myLines.emplace_back();
        myRepeats.push_back(1);
    }
    while (int(myLines.size()) > MAX_LINES) {
        myLines.pop_front();
        myRepeats.pop_front();
    }
}

void MSG_HISTORY::endLine()
{
    // The same turn's words again are kept once, with a count.
    size_t n = myLines.size();
    if (n < 2 || !saysSomething(myLines[n - 1]) ||
        trimmed(myLines[n - 1]) != trimmed(myLines[n - 2]))
        return;
    myLines.pop_back();
    myRepeats.pop_back();
    myRepeats.back()++;
}

void MSG_HISTORY::newLine()
{
    appendText("\n");
}

void MSG_HISTORY::clear()
{
    std::lock_guard<std::mutex> hold(myLock);
    myLines.clear();
    myRepeats.clear();
}

std::vector<std::string> MSG_HISTORY::lines() const
{
    std::lock_guard<std::mutex> hold(myLock);
    std::vector<std::string> out;
    for (size_t i = 0; i < myLines.size(); i++) {
        if (myRepeats[i] > 1)
            out.push_back(trimmed(myLines[i]) + " (x" + std::to_string(myRepeats[i]) + ")");
        else
            out.push_back(myLines[i]);
    }
    return out;
}

namespace
{

size_t indentOf(const std::string &line)
{
    size_t n = line.find_first_not_of(' ');
    if (n == std::string::npos)
        return 0;
    if (line.compare(n, 2, "> ") == 0)
        n += 2;
    return n;
}

void wrapOne(const std::string &line, size_t width, std::vector<std::string> &rows)
{
    // An indent that leaves no room for a word is dropped.
    size_t indent = indentOf(line);
    if (indent + 8 > width)
        indent = 0;
    size_t start = 0;
    std::string lead;
    for (;;) {
        size_t room = width - lead.size();
        if (line.size() - start <= room) {
            rows.push_back(lead + line.substr(start));
            return;
        }
        // The last space that lets the row end within its room; a longer word is cut.
        size_t cut = line.rfind(' ', start + room);
        size_t next = cut;
        if (cut == std::string::npos || cut <= start + (lead.empty() ? indent : 0)) {
            cut = start + room;
            next = cut;
        } else {
            next = line.find_first_not_of(' ', cut);
            if (next == std::string::npos)
                next = line.size();
        }
        std::string row = line.substr(start, cut - start);
        row.erase(row.find_last_not_of(' ') + 1);
        rows.push_back(lead + row);
        start = next;
        lead.assign(indent, ' ');
        if (start >= line.size())
            return;
    }
}

} // namespace

std::vector<std::string> MSG_HISTORY::wrap(const std::vector<std::string> &lines, int width)
{
    std::vector<std::string> rows;
    size_t w = size_t(std::max(width, 1));
    for (const std::string &line : lines)
        wrapOne(line, w, rows);
    return rows;
}

MSG_HISTORY &msg_history()
{
    static MSG_HISTORY theHistory;
    return theHistory;
}
