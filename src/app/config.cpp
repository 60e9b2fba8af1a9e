// The settings file: read with the console library's parser, written whole and atomically.
#include "app/config.h"

#include "world/save_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <libtcod/parser.hpp>

// GCC says so with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define ORC_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORC_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(ORC_ADDRESS_SANITIZER)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

enum SETTING { SET_DYNAMIC, SET_ENABLE, SET_FILE, SET_VOLUME, SET_FULL, NUM_SETTINGS };

struct SettingName {
    const char *structure;
    const char *property;
};
const SettingName theSettings[NUM_SETTINGS] = {
    {"coins", "dynamic"}, {"music", "enable"}, {"music", "file"},
    {"music", "volume"},  {"screen", "full"},
};

// Applies what the parser reads until its first error; later values are not trusted.
class SETTINGSREADER : public ITCODParserListener
{
  public:
    explicit SETTINGSREADER(CONFIG &config) : myConfig(config) {}

    bool parserNewStruct(TCODParser *, const TCODParserStruct *str, const char *) override
    {
        myStruct = str->getName();
        return true;
    }
    bool parserFlag(TCODParser *, const char *) override { return true; }
    bool parserProperty(TCODParser *, const char *name, TCOD_value_type_t,
                        TCOD_value_t value) override
    {
        if (!myError.empty())
            return true;
        for (int s = 0; s < NUM_SETTINGS; s++) {
            if (myStruct == theSettings[s].structure && !strcmp(name, theSettings[s].property)) {
                apply((SETTING)s, value);
                myRead[s] = true;
            }
        }
        return true;
    }
    bool parserEndStruct(TCODParser *, const TCODParserStruct *, const char *) override
    {
        myStruct.clear();
        return true;
    }
    void error(const char *msg) override
    {
        if (myError.empty())
            myError = msg;
    }

    // The one line for standard error, empty when all went well.
    std::string complaint() const
    {
        std::string line = myError;
        for (int s = 0; s < NUM_SETTINGS && line.empty(); s++) {
            if (!myRead[s])
                line =
                    std::string("no ") + theSettings[s].structure + "." + theSettings[s].property;
        }
        // The parser's messages may end in a line feed of their own.
        while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        return line;
    }

  private:
    void apply(SETTING s, const TCOD_value_t &value)
    {
        switch (s) {
        case SET_DYNAMIC:
            myConfig.coins.dynamic = value.b;
            break;
        case SET_ENABLE:
            myConfig.music.enable = value.b;
            break;
        case SET_FILE:
            myConfig.music.file.strcpy(value.s ? value.s : "");
            break;
        case SET_VOLUME:
            myConfig.music.volume = value.i;
            break;
        case SET_FULL:
            myConfig.screen.full = value.b;
            break;
        case NUM_SETTINGS:
            break;
        }
    }

    CONFIG &myConfig;
    std::string myStruct;
    std::string myError;
    bool myRead[NUM_SETTINGS] = {};
};

void declareSettings(TCODParser &parser)
{
    parser.newStructure("coins")->addProperty("dynamic", TCOD_TYPE_BOOL, true);
    TCODParserStruct *music = parser.newStructure("music");
    music->addProperty("enable", TCOD_TYPE_BOOL, true);
    music->addProperty("file", TCOD_TYPE_STRING, true);
    music->addProperty("volume", TCOD_TYPE_INT, true);
    parser.newStructure("screen")->addProperty("full", TCOD_TYPE_BOOL, true);
}

// The parser unescapes what is escaped here when reading, so the text comes back as it was; a
// raw line feed would end the string.
std::string quoted(const char *text)
{
    std::string out = "\"";
    for (const char *p = text; *p; p++) {
        if (*p == '\n')
            out += "\\n";
        else if (*p == '\r')
            out += "\\r";
        else if (*p == '"' || *p == '\\')
            out += std::string("\\") + *p;
        else
            out += *p;
    }
    return out + "\"";
}

const char *truth(bool b)
{
    return b ? "true" : "false";
}

bool readWhole(const char *path, std::string &text)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return false;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, f)) > 0)
        text.append(chunk, n);
    bool ok = !ferror(f);
    return fclose(f) == 0 && ok;
}

// The console library's parser goes wrong on some files: it reads past the end of its string
// buffer when a string of 256 characters or more is cut short or holds an escape it refuses, and
// it writes past a buffer of 258 bytes when a name and a string follow each other (`name
// "string"`) and are long together. Of what a file may declare, it crashes on a dice value it
// cannot read, recurses without bound into nested structures and never returns from an unclosed
// list; settings declare nothing. Strings end on their line, so only lines that may hold a long
// string, a keyword or a list are checked: closed strings with the escapes the parser takes, a
// long one only after "=", no keyword, list, comment or character quote outside them, and no end
// of a comment that may have begun on an earlier line, since the check has to start reading
// where the parser does.
constexpr size_t LONG_STRING = 128;

// The parser reads its file in pieces of a line, each at most one byte short of the whole file,
// and keeps each piece up to its first zero byte: a line holding one runs on into the next.
std::string asTheParserReads(const std::string &text)
{
    const size_t piece = std::max<size_t>(text.size(), 2) - 1;
    std::string read;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        end = std::min(end == std::string::npos ? text.size() : end + 1, start + piece);
        const char *from = text.data() + start;
        const void *zero = std::memchr(from, '\0', end - start);
        read.append(from, zero ? static_cast<const char *>(zero) - from : end - start);
        start = end;
    }
    return read;
}

// The length of the escape at text[i], a backslash; 0 for one the parser refuses.
size_t escapeLength(const std::string &text, size_t i)
{
    auto all = [&](size_t from, size_t n, const char *digits) {
        if (from + n > text.size())
            return false;
        for (size_t k = from; k < from + n; k++)
            if (!std::strchr(digits, text[k]) || !text[k])
                return false;
        return true;
    };
    if (i + 1 >= text.size())
        return 0;
    if (std::strchr("\"\\'ntr", text[i + 1]) && text[i + 1])
        return 2;
    if (text[i + 1] == 'x' && all(i + 2, 2, "0123456789abcdefABCDEF"))
        return 4;
    return all(i + 1, 3, "01234567") ? 4 : 0;
}

const char *const KEYWORDS[] = {"dice", "struct"};

// Whether a keyword starts at line[i]: a longer name holding one is no keyword.
bool isKeywordAt(const std::string &line, size_t i)
{
    for (const char *keyword : KEYWORDS) {
        const size_t length = std::strlen(keyword);
        if (line.compare(i, length, keyword) != 0)
            continue;
        const char after = i + length < line.size() ? line[i + length] : ' ';
        if (!std::isalnum(static_cast<unsigned char>(after)) && after != '_')
            return true;
    }
    return false;
}

bool needsChecking(const std::string &line)
{
    if (line.size() >= LONG_STRING || line.find('[') != std::string::npos)
        return true;
    for (const char *keyword : KEYWORDS)
        if (line.find(keyword) != std::string::npos)
            return true;
    return false;
}

// Whether the string opening at line[i] is a value, after "=" and blanks.
bool isValue(const std::string &line, size_t i)
{
    while (i > 0 && (line[i - 1] == ' ' || line[i - 1] == '\t'))
        i--;
    return i > 0 && line[i - 1] == '=';
}

bool lineIsSafe(const std::string &line, bool inCommentMaybe)
{
    if (!needsChecking(line))
        return true;
    if (inCommentMaybe && line.find("*/") != std::string::npos)
        return false;
    bool inString = false;
    bool value = false;
    size_t length = 0;
    for (size_t i = 0; i < line.size(); i++) {
        const char c = line[i];
        const char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (!inString) {
            if (c == '\'' || c == '[' || (c == '/' && (next == '/' || next == '*')) ||
                isKeywordAt(line, i))
                return false;
            inString = c == '"';
            value = inString && isValue(line, i);
            length = 0;
        } else if (c == '"') {
            inString = false;
        } else {
            const size_t escape = c == '\\' ? escapeLength(line, i) : 1;
            if (!escape || (++length >= LONG_STRING && !value))
                return false;
            i += escape - 1;
        }
    }
    return !inString;
}

bool linesAreSafe(const std::string &text)
{
    size_t start = 0;
    bool commentBegun = false;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!lineIsSafe(line, commentBegun))
            return false;
        commentBegun = commentBegun || line.find("/*") != std::string::npos;
        start = end + 1;
    }
    return true;
}

// A file without any write permission was made so by its owner; root could still rename over it.
bool isReadOnly(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

} // namespace

CONFIG::CONFIG()
{
    setDefaults();
}

void CONFIG::setDefaults()
{
    coins.dynamic = true;
    music.enable = false;
    music.file.strcpy("");
    music.volume = 100;
    screen.full = false;
}

void CONFIG::load(const char *path)
{
    setDefaults();
    myFileState = FILE_MISSING;
    myOriginal.clear();
    struct stat st;
    if (lstat(path, &st) != 0 && errno == ENOENT)
        return;
    // The parser would report a folder as "Out of memory".
    if (stat(path, &st) == 0 && S_ISDIR(st.st_mode)) {
        myFileState = FILE_FOLDER;
        fprintf(stderr, "%s is a folder, not a settings file; the defaults are used\n", path);
        return;
    }
    if (!readWhole(path, myOriginal)) {
        myFileState = FILE_UNREADABLE;
        fprintf(stderr, "%s cannot be read (%s); the defaults are used\n", path, strerror(errno));
        return;
    }
    // The console library's parser never returns from a file of one byte, and no setting
    // fits in one: such a file is malformed.
    if (myOriginal.size() == 1) {
        myFileState = FILE_MALFORMED;
        fprintf(stderr, "%s holds no settings; the defaults are used\n", path);
        return;
    }
    if (!linesAreSafe(asTheParserReads(myOriginal))) {
        myFileState = FILE_MALFORMED;
        fprintf(stderr, "%s holds a line the parser cannot read safely; the defaults are used\n",
                path);
        return;
    }
    SETTINGSREADER reader(*this);
    {
#if defined(ORC_ADDRESS_SANITIZER)
        // The library's parser never frees its structures and lexer.
        __lsan::ScopedDisabler libraryLeaks;
#endif
        TCODParser parser;
        declareSettings(parser);
        parser.run(path, &reader);
    }
    std::string complaint = reader.complaint();
    myFileState = complaint.empty() ? FILE_READ : FILE_MALFORMED;
    if (myFileState == FILE_READ)
        myOriginal.clear();
    else
        fprintf(stderr, "%s: %s; the settings not read keep their defaults\n", path,
                complaint.c_str());
}

BUF CONFIG::text() const
{
    std::string out;
    out += "coins\n{\n    dynamic = " + std::string(truth(coins.dynamic)) + "\n}\n\n";
    out += "music\n{\n    enable = " + std::string(truth(music.enable)) + "\n";
    out += "    file = " + quoted(music.file.buffer() ? music.file.buffer() : "") + "\n";
    out += "    volume = " + std::to_string(music.volume) + "\n}\n\n";
    out += "screen\n{\n    full = " + std::string(truth(screen.full)) + "\n}\n\n";
    BUF result;
    result.strcpy(out.c_str());
    return result;
}

bool CONFIG::keepMalformed(const char *path, FILE_OPS &ops) const
{
    std::string bad = std::string(path) + ".bad";
    if (!save_writeAtomically(bad, myOriginal, ops))
        return false;
    fprintf(stderr, "%s could not be read whole; its text is kept in %s\n", path, bad.c_str());
    return true;
}

bool CONFIG::save(const char *path, FILE_OPS &ops) const
{
    const char *why = nullptr;
    if (myFileState == FILE_UNREADABLE || myFileState == FILE_FOLDER)
        why = "could not be read";
    else if (myFileState != FILE_MISSING && isReadOnly(path))
        why = "is read-only";
    if (why) {
        fprintf(stderr, "%s %s, so it is left as it is and these settings are not kept\n", path,
                why);
        return false;
    }
    if (myFileState == FILE_MALFORMED && !keepMalformed(path, ops))
        return false;
    BUF contents = text();
    return save_writeAtomically(path, std::string(contents.buffer(), size_t(contents.strlen())),
                                ops);
}
