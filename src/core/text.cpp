// The text database: parsing of the key and body lines, lookups, string helpers.
#include "core/text.h"

#include "core/checked_file.h"
#include "core/data_dir.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

// Turns a text file into pairs of key and prose, and answers lookups by scanning the keys from the
// front. text_loadfile fetches the whole file, readLine cuts it into lines, appendBodyLine joins
// the lines under a key into flowing prose, and addEntry stores malloc'ed copies of both strings.
// Loading only appends, so of two entries with the same key the one loaded first is found, until
// text_clear empties both lists.
PTRLIST<char *> glbTextKey;
PTRLIST<char *> glbTextEntry;

namespace
{

const size_t MAX_LINE = 499;
const int MAX_INDENT = 4;

// Bytes of 128 and above are never white space, whatever the locale.
bool isWhite(char c)
{
    unsigned char b = static_cast<unsigned char>(c);
    return b < 128 && std::isspace(b);
}

bool endsSentence(char c)
{
    return c == '!' || c == '"' || c == '.' || c == '?';
}

// Undoes the file's line wrapping: a blank line becomes a paragraph break, other lines are joined
// by one space, or by two after a sentence. "Stop." followed by "    Go" gives "Stop.  Go".
void appendBodyLine(std::string &text, const char *line)
{
    if (!text_hasnonws(line)) {
        text += "\n\n";
        return;
    }
    int indent = text_firstnonws(line);
    // A deeper indent keeps the line on a row of its own. Only the first four white characters are
    // dropped, so six spaces before a word leave a line break and two spaces.
    if (indent > MAX_INDENT) {
        text += '\n';
        indent = MAX_INDENT;
    }
    if (!text.empty() && text.back() != '\n')
        text += endsSentence(text.back()) ? "  " : " ";
    text += line + indent;
}

void addEntry(const std::string &key, const std::string &text)
{
    glbTextKey.append(strdup(key.c_str()));
    glbTextEntry.append(strdup(text.c_str()));
}

// Reads one line without its line break; false at the end of the file or at a line too long
// to hold, which ends the reading.
bool readLine(std::istream &in, const char *path, int number, std::string &line)
{
    if (!std::getline(in, line))
        return false;
    size_t length = line.size();
    // The carriage return of a CRLF ending does not count toward the limit.
    if (length && line[length - 1] == '\r')
        length--;
    if (length > MAX_LINE) {
        std::fprintf(stderr,
                     "%s:%d: line longer than %d characters; the rest of the file is ignored\n",
                     path, number, static_cast<int>(MAX_LINE));
        return false;
    }
    line.resize(std::strcspn(line.c_str(), "\r\n"));
    return true;
}

} // namespace

void text_init()
{
    text_loadfile(data_path("text.txt").c_str());
}

bool text_loadfile(const char *path)
{
    std::string whole;
    CHECKED_READ read = file_readChecked(path, TEXT_MAX_BYTES, whole);
    if (!read) {
        if (read.fault != CHECKED_MISSING)
            std::fprintf(stderr, "%s cannot be read (%s); the game's texts are missing\n", path,
                         read.why.c_str());
        return false;
    }
    std::istringstream in(whole);
    std::string line, key, text;
    bool inEntry = false;
    for (int number = 1; readLine(in, path, number, line); number++) {
        // Blank lines count as body, so an open entry runs on until a line has text in its first
        // column, be it a key or a comment.
        bool startsKeyOrComment = !line.empty() && !isWhite(line[0]);
        if (inEntry && !startsKeyOrComment) {
            appendBodyLine(text, line.c_str());
            continue;
        }
        if (inEntry)
            addEntry(key, text);
        inEntry = false;
        if (line[0] == '#' || isWhite(line[0]))
            continue;
        key = line;
        text.clear();
        inEntry = true;
    }
    // No later key closes the last entry, so it is stored here, also when an overlong line ended
    // the reading early.
    if (inEntry)
        addEntry(key, text);
    return true;
}

void text_clear()
{
    for (int i = 0; i < glbTextKey.entries(); i++) {
        std::free(glbTextKey(i));
        std::free(glbTextEntry(i));
    }
    glbTextKey.clear();
    glbTextEntry.clear();
}

BUF text_lookup(const char *key)
{
    BUF result;
    for (int i = 0; i < glbTextKey.entries(); i++) {
        if (!std::strcmp(glbTextKey(i), key)) {
            result.reference(glbTextEntry(i));
            return result;
        }
    }
    result.sprintf("Missing text entry: \"%s\".\n", key);
    return result;
}

bool text_exists(const char *key)
{
    for (int i = 0; i < glbTextKey.entries(); i++)
        if (!std::strcmp(glbTextKey(i), key))
            return true;
    return false;
}

BUF text_lookup(const char *a, const char *b)
{
    BUF key;
    key.sprintf("%s::%s", a, b);
    return text_lookup(key.buffer());
}

void text_striplf(char *s)
{
    s[std::strcspn(s, "\r\n")] = '\0';
}

int text_firstnonws(const char *s)
{
    int i = 0;
    while (isWhite(s[i]))
        i++;
    return i;
}

int text_lastnonws(const char *s)
{
    // An empty string starts at -1 and skips the loop. All-white text gives 0 too, so 0 does not
    // prove that there is a visible character.
    for (int i = static_cast<int>(std::strlen(s)) - 1; i > 0; i--) {
        if (!isWhite(s[i]))
            return i;
    }
    return 0;
}

bool text_hasnonws(const char *s)
{
    for (; *s; s++) {
        if (!isWhite(*s))
            return true;
    }
    return false;
}

char *text_append(char *s, const char *t)
{
    size_t ls = std::strlen(s), lt = std::strlen(t);
    char *result = static_cast<char *>(std::malloc(ls + lt + 5));
    std::memcpy(result, s, ls);
    // The extra byte is the terminator. s is freed only after this copy, so t may point into s.
    std::memcpy(result + ls, t, lt + 1);
    std::free(s);
    return result;
}
