// English grammar: person tables, verb agreement, possessives, capitals and ordinals.
#include "core/grammar.h"

#include <cstring>

#include "core/assert.h"

// Turns a grammatical person, a verb, a name or a number into the matching English text. The
// tables share one index, the order of VERB_PERSON, so a change to that order has to reach each of
// them. Functions that take a person assert its range before a table is read. Conjugation works on
// the first word of the verb: irregular verbs are looked up, and the spelling rules handle the
// regular third person singular.
const char *const glb_pronoun[NUM_VERBS] = {"I",  "you", "he",   "she",  "it",
                                            "we", "you", "they", "they", "they"};
const char *const glb_possessive[NUM_VERBS] = {"my",  "your", "his",   "her",   "its",
                                               "our", "your", "their", "their", "their"};
const char *const glb_ownership[NUM_VERBS] = {"mine", "yours", "his",    "hers",   "its",
                                              "ours", "yours", "theirs", "theirs", "theirs"};
const char *const glb_reflexive[NUM_VERBS] = {"myself",     "yourself",  "himself",    "herself",
                                              "itself",     "ourselves", "yourselves", "themselves",
                                              "themselves", "themselves"};
const char *const glb_accusative[NUM_VERBS] = {"me", "you", "him",  "her",  "it",
                                               "us", "you", "them", "them", "them"};
// The past form sits NUM_VERBS places after the present one: VERB_HE is 2, so index 2 gives "is"
// and index 12 gives "was".
const char *const glb_verbBE[2 * NUM_VERBS] = {"am",  "are",  "is",   "is",   "is",   "are", "are",
                                               "are", "are",  "are",  "was",  "were", "was", "was",
                                               "was", "were", "were", "were", "were", "were"};

namespace
{

// Has to run before a person is used as an index, since NUM_VERBS itself or a stray cast value
// would read outside the tables.
void checkPerson(VERB_PERSON person)
{
    if (person < 0 || person >= NUM_VERBS)
        ORC_ASSERT(!"Unhandled VERB!");
}

bool isThirdSingular(VERB_PERSON person)
{
    return person == VERB_HE || person == VERB_SHE || person == VERB_IT;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool endsWith(const char *text, const char *suffix)
{
    size_t len = std::strlen(text), slen = std::strlen(suffix);
    return len >= slen && !std::strcmp(text + len - slen, suffix);
}

// Used for text that lasts the whole run, string constants and table entries; text belonging to a
// caller goes through copyOf instead.
BUF literal(const char *text)
{
    BUF result;
    result.reference(text);
    return result;
}

BUF copyOf(const char *text)
{
    BUF result;
    result.strcpy(text);
    return result;
}

// The "es" endings are tried first: "watch" gives "watches" and "go" gives "goes". After them a y
// behind a consonant becomes "ies", so "carry" gives "carries" while "play" gives "plays".
BUF thirdPersonSingular(const char *verb)
{
    static const char *const esEndings[] = {"s", "sh", "ch", "o", "x", "z"};
    BUF result;
    for (const char *ending : esEndings)
        if (endsWith(verb, ending)) {
            result.sprintf("%ses", verb);
            return result;
        }
    size_t len = std::strlen(verb);
    // The length test comes first so that a verb of the single letter y does not read the
    // character before its start.
    if (endsWith(verb, "y") && (len == 1 || !gram_isvowel(verb[len - 2])))
        result.sprintf("%.*sies", int(len - 1), verb);
    else
        result.sprintf("%ss", verb);
    return result;
}

BUF conjugateWord(const char *verb, VERB_PERSON person, bool past)
{
    // "be" and "have" are matched ahead of the spelling rules, which would turn them into "bes"
    // and "haves".
    if (!std::strcmp(verb, "be"))
        return literal(glb_verbBE[past ? person + NUM_VERBS : person]);
    if (!std::strcmp(verb, "have"))
        return literal(past ? "had" : isThirdSingular(person) ? "has" : "have");
    // A copy is needed because verb may lie in the local head of gram_conjugate, which is gone
    // once that function returns.
    if (past || !isThirdSingular(person))
        return copyOf(verb);
    return thirdPersonSingular(verb);
}

} // namespace

bool gram_isvowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// A double quote counts as well, so gram_capitalize also raises the first letter of quoted speech.
bool gram_isendsentence(char c)
{
    return c == '!' || c == '.' || c == '?' || c == '"';
}

const char *gram_getpossessive(VERB_PERSON person)
{
    checkPerson(person);
    return glb_possessive[person];
}

const char *gram_getreflexive(VERB_PERSON person)
{
    checkPerson(person);
    return glb_reflexive[person];
}

BUF gram_conjugate(const char *verb, VERB_PERSON person, bool past)
{
    ORC_ASSERT(verb);
    checkPerson(person);
    // For "pick up" this points at " up": the head "pick" is conjugated alone, and the rest is
    // appended with its space still in front.
    const char *space = std::strchr(verb, ' ');
    if (!space)
        return conjugateWord(verb, person, past);
    BUF head;
    head.sprintf("%.*s", int(space - verb), verb);
    BUF result = conjugateWord(head.buffer(), person, past);
    result.strcat(space);
    return result;
}

bool gram_ispronoun(const char *text)
{
    ORC_ASSERT(text);
    static const char *const pronouns[] = {"I", "you", "he", "she", "it", "they", "we"};
    for (const char *pronoun : pronouns)
        if (!std::strcmp(text, pronoun))
            return true;
    return false;
}

// Pronouns are matched exactly and have forms of their own. Other names take an apostrophe, with
// an s unless they end in one: "orc" gives "orc's" and "boss" gives "boss'".
BUF gram_makepossessive(const char *name)
{
    ORC_ASSERT(name);
    static const char *const pronouns[][2] = {{"I", "my"},      {"you", "your"}, {"it", "its"},
                                              {"he", "his"},    {"she", "her"},  {"we", "our"},
                                              {"they", "their"}};
    for (const auto &pronoun : pronouns)
        if (!std::strcmp(name, pronoun[0]))
            return literal(pronoun[1]);
    BUF result;
    result.sprintf("%s%s", name, endsWith(name, "s") ? "'" : "'s");
    return result;
}

BUF gram_makepossessive(BUF name)
{
    return gram_makepossessive(name.buffer());
}

BUF gram_capitalize(BUF text)
{
    if (!text.buffer())
        return text;
    char *writable = nullptr;
    // Stays set across spaces, digits and marks until a letter uses it up, so "3 orcs. two elves"
    // becomes "3 Orcs. Two elves".
    bool atSentenceStart = true;
    for (int i = 0; text.buffer()[i]; i++) {
        char c = text.buffer()[i];
        if (atSentenceStart && isLetter(c)) {
            atSentenceStart = false;
            if (c >= 'a' && c <= 'z') {
                // The text is made private at the first change, so text that needs none is
                // returned as it came. Writes keep the length, so one pointer serves the rest of
                // the loop.
                if (!writable) {
                    text.uniquify();
                    writable = text.evildata();
                }
                writable[i] = char(c - 'a' + 'A');
            }
        }
        if (gram_isendsentence(c))
            atSentenceStart = true;
    }
    return text;
}

// A private copy, so the result never points into the caller's text.
BUF gram_capitalize(const char *text)
{
    if (!text)
        return BUF();
    return gram_capitalize(copyOf(text));
}

BUF gram_createplace(int n)
{
    // Negating in unsigned arithmetic keeps the lowest int from overflowing, as -n would.
    unsigned long long magnitude = n < 0 ? 0ULL - (unsigned long long)n : (unsigned long long)n;
    unsigned lastDigit = magnitude % 10, tensDigit = magnitude / 10 % 10;
    const char *suffix = "th";
    // A tens digit of 1 keeps "th": 112 ends in 2 but gives "112th", while 22 gives "22nd".
    if (tensDigit != 1 && lastDigit >= 1 && lastDigit <= 3)
        suffix = lastDigit == 1 ? "st" : lastDigit == 2 ? "nd" : "rd";
    BUF result;
    result.sprintf("%d%s", n, suffix);
    return result;
}
