// Reading the settings file: sections of "key = value" lines, in the form the game writes, with
// any spacing and order; anything else is refused whole with the line it fails on.
#include "app/config.h"
#include "app/config_settings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isNameChar(char c, bool first)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           (!first && c >= '0' && c <= '9');
}

// A fault found while reading, with the line it was found on.
struct FAULT {
    int line;
    std::string what;
};

class SETTINGS_TEXT
{
  public:
    SETTINGS_TEXT(const std::string &text, size_t from) : myText(text), myAt(from) {}

    // Skips blanks; false at the end of the text.
    bool more()
    {
        while (myAt < myText.size() && isBlank(myText[myAt])) {
            if (myText[myAt] == '\n')
                myLine++;
            myAt++;
        }
        return myAt < myText.size();
    }
    bool take(char c)
    {
        if (!more() || myText[myAt] != c)
            return false;
        myAt++;
        return true;
    }
    // A name of letters, digits and underscores; empty when none stands here.
    std::string name()
    {
        if (!more())
            return "";
        size_t start = myAt;
        while (myAt < myText.size() && isNameChar(myText[myAt], myAt == start))
            myAt++;
        return myText.substr(start, myAt - start);
    }
    // A bare word ending at a blank or a brace; what a bool or a number is written as.
    std::string word()
    {
        if (!more())
            return "";
        size_t start = myAt;
        while (myAt < myText.size() && !isBlank(myText[myAt]) && myText[myAt] != '{' &&
               myText[myAt] != '}' && myText[myAt] != '=' && myText[myAt] != '"')
            myAt++;
        return myText.substr(start, myAt - start);
    }
    // A quoted string on one line, with the escapes the game writes and \t; false otherwise.
    bool quoted(std::string &out)
    {
        if (!take('"'))
            return false;
        out.clear();
        while (myAt < myText.size()) {
            char c = myText[myAt++];
            if (c == '"')
                return true;
            if (c == '\n')
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            const char *escape = myAt < myText.size() ? std::strchr("nrt\"\\", myText[myAt]) : nullptr;
            if (!escape || !*escape)
                return false;
            out += "\n\r\t\"\\"[escape - "nrt\"\\"];
            myAt++;
        }
        return false;
    }
    int line() const { return myLine; }

  private:
    const std::string &myText;
    size_t myAt;
    int myLine = 1;
};

// The value of one setting from the text; empty when read, else what was wrong.
std::string readValue(SETTINGS_TEXT &in, bool &out)
{
    std::string w = in.word();
    if (w != "true" && w != "false")
        return "is not true or false";
    out = w == "true";
    return "";
}

std::string readValue(SETTINGS_TEXT &in, int &out)
{
    const std::string w = in.word();
    const char *digits = w.c_str() + (w[0] == '-' || w[0] == '+');
    const bool decimal = *digits && std::strspn(digits, "0123456789") == std::strlen(digits);
    errno = 0;
    const long long value = decimal ? std::strtoll(w.c_str(), nullptr, 10) : 0;
    if (!decimal || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return "is not a whole number from " + std::to_string(INT_MIN) + " to " +
               std::to_string(INT_MAX);
    out = int(value);
    return "";
}

std::string readValue(SETTINGS_TEXT &in, BUF &out)
{
    std::string text;
    if (!in.quoted(text))
        return "is not a string in double quotes closed on its line";
    out.strcpy(text.c_str());
    return "";
}

const CONFIG_SETTING *findSetting(const std::string &section, const std::string &key)
{
    for (size_t s = 0; s < NUM_CONFIG_SETTINGS; s++)
        if (section == CONFIG_SETTINGS[s].section && key == CONFIG_SETTINGS[s].key)
            return &CONFIG_SETTINGS[s];
    return nullptr;
}

bool isSection(const std::string &section)
{
    for (size_t s = 0; s < NUM_CONFIG_SETTINGS; s++)
        if (section == CONFIG_SETTINGS[s].section)
            return true;
    return false;
}

// Reads "key = value" lines up to the section's closing brace.
bool readSection(SETTINGS_TEXT &in, const std::string &section, CONFIG &config,
                 std::vector<bool> &read, FAULT &fault)
{
    for (;;) {
        if (!in.more()) {
            fault = {in.line(), "the file ends inside " + section};
            return false;
        }
        if (in.take('}'))
            return true;
        const std::string key = in.name();
        const std::string full = section + "." + key;
        const CONFIG_SETTING *setting = key.empty() ? nullptr : findSetting(section, key);
        if (!setting) {
            fault = {in.line(), key.empty() ? "no setting's name in " + section
                                            : "no setting is called " + full};
            return false;
        }
        if (!in.take('=')) {
            fault = {in.line(), "no \"=\" after " + full};
            return false;
        }
        const int line = in.line();
        std::string wrong = std::visit(
            [&](auto field) { return readValue(in, field(config)); }, setting->field);
        if (!wrong.empty()) {
            fault = {line, full + " " + wrong};
            return false;
        }
        // Set twice, the later value holds, as it always did.
        read[size_t(setting - CONFIG_SETTINGS)] = true;
    }
}

bool readSections(const std::string &text, CONFIG &config, std::vector<bool> &read, FAULT &fault)
{
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) {
        fault = {1 + int(std::count(text.begin(), text.begin() + long(zero), '\n')), "a zero byte"};
        return false;
    }
    // An editor may begin the file with the mark of UTF-8.
    const char *const MARK = "\xEF\xBB\xBF";
    SETTINGS_TEXT in(text, text.compare(0, 3, MARK) == 0 ? 3 : 0);
    while (in.more()) {
        const std::string section = in.name();
        if (!isSection(section)) {
            fault = {in.line(), section.empty() ? "no section's name"
                                                : "no section is called " + section};
            return false;
        }
        if (!in.take('{')) {
            fault = {in.line(), "no \"{\" after " + section};
            return false;
        }
        if (!readSection(in, section, config, read, fault))
            return false;
    }
    return true;
}

} // namespace

void CONFIG::setDefaults()
{
    for (size_t s = 0; s < NUM_CONFIG_SETTINGS; s++) {
        const std::string text = CONFIG_SETTINGS[s].byDefault;
        SETTINGS_TEXT in(text, 0);
        std::visit([&](auto field) { (void)readValue(in, field(*this)); },
                   CONFIG_SETTINGS[s].field);
    }
}

bool CONFIG::read(const std::string &text, std::string &why)
{
    setDefaults();
    std::vector<bool> read(NUM_CONFIG_SETTINGS, false);
    FAULT fault;
    if (!readSections(text, *this, read, fault)) {
        setDefaults();
        why = "line " + std::to_string(fault.line) + ": " + fault.what;
        return false;
    }
    why.clear();
    for (size_t s = 0; s < NUM_CONFIG_SETTINGS; s++) {
        if (read[s] || !CONFIG_SETTINGS[s].always)
            continue;
        why += std::string(why.empty() ? "no " : ", ") + CONFIG_SETTINGS[s].section + "." +
               CONFIG_SETTINGS[s].key;
    }
    return true;
}
