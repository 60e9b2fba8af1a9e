// English grammar of names: head nouns, plurals, articles and counts.
#include <cstring>

#include "core/assert.h"
#include "core/grammar.h"

namespace
{

// Splits a name into leading words, head noun and trailing clause, and builds plurals, articles
// and counted phrases from the pieces. SPLITNAME copies the name, gram_extractofclause cuts the
// copy by writing terminators into it, and the callers read the pieces while that copy lives.
// Plurals change the noun alone and join the pieces again, while the article also depends on the
// whole name. gram_createcount picks between the two by the count.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool endsWith(const char *text, const char *suffix)
{
    size_t len = std::strlen(text), slen = std::strlen(suffix);
    return len >= slen && !std::strcmp(text + len - slen, suffix);
}

// A name split by gram_extractofclause, over a private copy of the name.
struct SPLITNAME {
    explicit SPLITNAME(const char *name)
    {
        ORC_ASSERT(name);
        myCopy.strcpy(name);
        myCopy.uniquify();
        gram_extractofclause(myCopy.evildata(), prefix, noun, clause);
    }

    // Holds the characters that the three pointers below address, so they are good only as long as
    // this object.
    BUF myCopy;
    char *prefix = nullptr;
    char *noun = nullptr;
    char *clause = nullptr;
};

// The space before the linking word of a clause such as "of secrets", or null.
char *findClauseLink(char *text)
{
    // The order is a priority, not a position: " of " is looked for in the whole text before " to
    // " is tried.
    static const char *const links[] = {" of ", " to ", " named "};
    for (const char *link : links)
        if (char *found = std::strstr(text, link))
            return found;
    return nullptr;
}

// Cuts a clause of non-letters after the last letter ("arrows (12)"); returns it or null.
char *cutTrailingClause(char *text)
{
    char *space = nullptr;
    // Walks back from the end to the last letter and keeps the leftmost space passed, so "sword +1
    // (3)" is cut into "sword" and "+1 (3)".
    for (char *c = text + std::strlen(text); c > text && !isLetter(c[-1]); c--)
        if (c[-1] == ' ')
            space = c - 1;
    if (!space)
        return nullptr;
    *space = '\0';
    return space + 1;
}

// The first matching rule wins, so special endings stand before general ones: "mouse" gives
// "mice", "knife" gives "knives" and "thief" gives "thieves". "house" is kept out of the first
// rule and gets a plain s. "ox" is compared whole and ahead of the x rule, so "box" still gives
// "boxes".
BUF pluralNoun(const char *noun)
{
    int len = int(std::strlen(noun));
    BUF result;
    if (endsWith(noun, "ouse") && !endsWith(noun, "house"))
        result.sprintf("%.*sice", len - 4, noun);
    else if (endsWith(noun, "child"))
        result.sprintf("%sren", noun);
    else if (endsWith(noun, "man"))
        result.sprintf("%.*smen", len - 3, noun);
    else if (endsWith(noun, "ife"))
        result.sprintf("%.*sves", len - 2, noun);
    else if (endsWith(noun, "ief"))
        result.sprintf("%.*sves", len - 1, noun);
    else if (!std::strcmp(noun, "ox"))
        result.strcpy("oxen");
    else if (endsWith(noun, "s") || endsWith(noun, "sh") || endsWith(noun, "ch") ||
             endsWith(noun, "o") || endsWith(noun, "x") || endsWith(noun, "z"))
        result.sprintf("%ses", noun);
    else if (endsWith(noun, "y") && (len == 1 || !gram_isvowel(noun[len - 2])))
        result.sprintf("%.*sies", len - 1, noun);
    else
        result.sprintf("%ss", noun);
    return result;
}

// The plural of a name whose noun is singular; a null BUF when it is plural already.
BUF pluralOfSingular(const char *name)
{
    SPLITNAME split(name);
    // Testing the noun alone lets "arrows of fire" count as plural already, though the whole name
    // ends in another word.
    if (gram_isplural(split.noun))
        return BUF();
    BUF result;
    // Puts back the spaces that the split overwrote, and only beside pieces that exist: "long
    // sword of fire" becomes "long swords of fire".
    result.sprintf("%s%s%s%s%s", split.prefix ? split.prefix : "", split.prefix ? " " : "",
                   pluralNoun(split.noun).buffer(), split.clause ? " " : "",
                   split.clause ? split.clause : "");
    return result;
}

bool hasCapitalisedWord(const char *prefix, const char *noun)
{
    if (isUpper(noun[0]))
        return true;
    // A null prefix skips the loop. Capitals count only at the start of a word, and c == prefix is
    // tested first so that c[-1] is never read before the text.
    for (const char *c = prefix; c && *c; c++)
        if (isUpper(*c) && (c == prefix || c[-1] == ' '))
            return true;
    return false;
}

bool isMassNoun(const char *name)
{
    // Takes the last word of the whole name, so "murky water" is matched as "water".
    const char *space = std::strrchr(name, ' ');
    const char *last = space ? space + 1 : name;
    // Bread is named as a food, not a loaf: "you eat bread".
    static const char *const massNouns[] = {"water", "ice", "grass", "mud", "bread"};
    for (const char *mass : massNouns)
        if (!std::strcmp(last, mass))
            return true;
    return false;
}

const char *articleBeforeSound(const char *name)
{
    if (gram_isvowel(name[0])) {
        // A leading "euc" is spoken with a y sound, as in "a eucalyptus", so it is caught before
        // the vowel rule.
        if (!std::strncmp(name, "euc", 3))
            return "a ";
        if (name[0] != 'u')
            return "an ";
        // A u is taken as "you" when one of the next two letters is a vowel: "unicorn" gets "a "
        // through its i, "umbrella" gets "an ". The test of name[1] for the end comes first, so
        // name[2] is never read past the terminator.
        bool soundsLikeYou = !name[1] || gram_isvowel(name[1]) || gram_isvowel(name[2]);
        return soundsLikeYou ? "a " : "an ";
    }
    if (!std::strncmp(name, "hono", 4))
        return "an ";
    return "a ";
}

} // namespace

void gram_extractofclause(char *text, char *&prefix, char *&noun, char *&clause)
{
    ORC_ASSERT(text);
    char *link = findClauseLink(text);
    if (link) {
        // A linking word at the very start would leave an empty noun.
        ORC_ASSERT(link != text);
        *link = '\0';
        clause = link + 1;
    } else {
        clause = cutTrailingClause(text);
    }
    // Searched after the clause is cut off, so the last space left is the one before the head
    // noun; all words ahead of it form the prefix.
    char *space = std::strrchr(text, ' ');
    if (space) {
        *space = '\0';
        prefix = text;
        noun = space + 1;
    } else {
        prefix = nullptr;
        noun = text;
    }
}

bool gram_isplural(const char *word)
{
    ORC_ASSERT(word);
    // A double s marks a singular such as "glass"; any other final s is taken as a plural.
    if (endsWith(word, "s"))
        return !endsWith(word, "ss");
    if (endsWith(word, "men"))
        return true;
    static const char *const irregular[] = {"oxen", "children", "feet", "Shaman"};
    for (const char *plural : irregular)
        if (!std::strcmp(word, plural))
            return true;
    return false;
}

bool gram_isnameplural(const char *name)
{
    SPLITNAME split(name);
    return gram_isplural(split.noun);
}

BUF gram_makeplural(BUF name)
{
    BUF plural = pluralOfSingular(name.buffer());
    // A null buffer means the name was plural already, so the caller's own BUF is handed back.
    return plural.buffer() ? plural : name;
}

BUF gram_makeplural(const char *name)
{
    BUF plural = pluralOfSingular(name);
    if (!plural.buffer())
        plural.strcpy(name);
    return plural;
}

const char *gram_getarticle(const char *name)
{
    SPLITNAME split(name);
    // Plurals and pronouns take no article, and this is settled before the sound of the first
    // letter matters.
    if (gram_isplural(split.noun) || gram_ispronoun(name))
        return "";
    if (isMassNoun(name) || hasCapitalisedWord(split.prefix, split.noun))
        return "";
    return articleBeforeSound(name);
}

BUF gram_createcount(const char *name, int count, bool article)
{
    ORC_ASSERT(name);
    BUF result;
    // One keeps the singular, zero gives "no arrows", and other counts give the number with the
    // plural, as in "3 arrows". The temporary plural lives until its sprintf call has finished.
    if (count == 1)
        result.sprintf("%s%s", article ? gram_getarticle(name) : "", name);
    else if (count == 0)
        result.sprintf("no %s", gram_makeplural(name).buffer());
    else
        result.sprintf("%d %s", count, gram_makeplural(name).buffer());
    return result;
}

BUF gram_createcount(BUF name, int count, bool article)
{
    ORC_ASSERT(name.buffer());
    // One item without an article is just its name, so no new text is built.
    if (count == 1 && !article)
        return name;
    return gram_createcount(name.buffer(), count, article);
}
