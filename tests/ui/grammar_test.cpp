// Tests of the grammar: verbs, name splitting, plurals, articles, counts, possessives, capitals.
#include "core/grammar.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{

// Gives a BUF without a buffer a visible value, so that a null result fails a comparison instead
// of crashing it.
std::string text(const BUF &b)
{
    return b.buffer() ? b.buffer() : "<null>";
}

// Does the same for plain pointers. Passing both the wanted and the returned part through it lets
// a missing part equal a missing part.
std::string orNull(const char *s)
{
    return s ? s : "<null>";
}

// This wrapper and those below share one signature, taking a C string and returning a std::string,
// so a single table can hold them all as function pointers. Returning a string also copies the
// text before the temporary BUF goes away.
std::string plural(const char *s)
{
    return text(gram_makeplural(s));
}
// Goes through the overload that takes a BUF, which must give the same words as the one for C
// strings.
std::string pluralOfBuf(const char *s)
{
    BUF name;
    name.strcpy(s);
    return text(gram_makeplural(name));
}
std::string article(const char *s)
{
    return gram_getarticle(s);
}
std::string possessive(const char *s)
{
    return text(gram_makepossessive(s));
}
std::string capitalize(const char *s)
{
    return text(gram_capitalize(s));
}
// Turns the yes or no into a word to fit the table. gram_isplural judges the single word it is
// given, while gram_isnameplural, used below, finds the noun inside a whole name: "books of
// secrets" is plural and "book of secrets" is not.
std::string wordNumber(const char *s)
{
    return gram_isplural(s) ? "plural" : "singular";
}
std::string nameNumber(const char *s)
{
    return gram_isnameplural(s) ? "plural" : "singular";
}
// The match depends on case: "I" and "they" are pronouns, but "You" is not.
std::string pronoun(const char *s)
{
    return gram_ispronoun(s) ? "pronoun" : "not";
}

// The function field is only a label for failures; call is what runs.
struct TextCase {
    const char *function;
    std::string (*call)(const char *);
    const char *input;
    const char *want;
};

// Plural endings go on the noun, which stands before "of", "to", "named" or a bracketed number:
// "dog named Rex" gives "dogs named Rex". The article follows sound rather than spelling, so
// "unicorn" takes "a " and "honour guard" takes "an ". A capital in the name itself drops the
// article, as in "old Bob", but one behind "of" does not: "ring of Kings" keeps "a ". For
// capitals, a digit does not use up the start of a sentence, so "3 rats" becomes "3 Rats".
const TextCase textCases[] = {
    {"isplural", wordNumber, "arrows", "plural"},
    {"isplural", wordNumber, "glass", "singular"},
    {"isplural", wordNumber, "women", "plural"},
    {"isplural", wordNumber, "oxen", "plural"},
    {"isplural", wordNumber, "children", "plural"},
    {"isplural", wordNumber, "feet", "plural"},
    {"isplural", wordNumber, "Shaman", "plural"},
    {"isplural", wordNumber, "shaman", "singular"},
    {"isplural", wordNumber, "s", "plural"},
    {"isplural", wordNumber, "ox", "singular"},
    {"isnameplural", nameNumber, "gold coins", "plural"},
    {"isnameplural", nameNumber, "books of secrets", "plural"},
    {"isnameplural", nameNumber, "book of secrets", "singular"},
    {"isnameplural", nameNumber, "arrows (12)", "plural"},
    {"isnameplural", nameNumber, "Poisoned (9)", "singular"},
    {"ispronoun", pronoun, "I", "pronoun"},
    {"ispronoun", pronoun, "they", "pronoun"},
    {"ispronoun", pronoun, "You", "not"},
    {"ispronoun", pronoun, "item", "not"},

    {"makeplural", plural, "house", "houses"},
    {"makeplural", plural, "mouse", "mice"},
    {"makeplural", plural, "dormouse", "dormice"},
    {"makeplural", plural, "child", "children"},
    {"makeplural", plural, "ox", "oxen"},
    {"makeplural", plural, "box", "boxes"},
    {"makeplural", plural, "woman", "women"},
    {"makeplural", plural, "knife", "knives"},
    {"makeplural", plural, "thief", "thieves"},
    {"makeplural", plural, "glass", "glasses"},
    {"makeplural", plural, "torch", "torches"},
    {"makeplural", plural, "bush", "bushes"},
    {"makeplural", plural, "potato", "potatoes"},
    {"makeplural", plural, "topaz", "topazes"},
    {"makeplural", plural, "ruby", "rubies"},
    {"makeplural", plural, "key", "keys"},
    {"makeplural", plural, "y", "ies"},
    {"makeplural", plural, "arrows", "arrows"},
    {"makeplural", plural, "arrows (12)", "arrows (12)"},
    {"makeplural", plural, "book of secrets", "books of secrets"},
    {"makeplural", plural, "letter to the elder", "letters to the elder"},
    {"makeplural", plural, "dog named Rex", "dogs named Rex"},
    {"makeplural", plural, "yew long bow", "yew long bows"},
    {"makeplural", plural, "broken kitchen knife", "broken kitchen knives"},
    {"makeplural", plural, "Poisoned (9)", "Poisoneds (9)"},
    {"makeplural", plural, "gold coin", "gold coins"},
    {"makeplural of a BUF", pluralOfBuf, "gold coin", "gold coins"},
    {"makeplural of a BUF", pluralOfBuf, "arrows", "arrows"},

    {"getarticle", article, "orc", "an "},
    {"getarticle", article, "elder", "an "},
    {"getarticle", article, "yeti", "a "},
    {"getarticle", article, "unicorn", "a "},
    {"getarticle", article, "uranium rod", "a "},
    {"getarticle", article, "umbrella", "an "},
    {"getarticle", article, "u", "a "},
    {"getarticle", article, "un", "an "},
    {"getarticle", article, "eucalyptus leaf", "a "},
    {"getarticle", article, "honour guard", "an "},
    {"getarticle", article, "horse", "a "},
    {"getarticle", article, "you", ""},
    {"getarticle", article, "I", ""},
    {"getarticle", article, "water", ""},
    {"getarticle", article, "muddy water", ""},
    {"getarticle", article, "mud", ""},
    // The food read "You pick up a bread." without it.
    {"getarticle", article, "bread", ""},
    {"getarticle", article, "breadfruit", "a "},
    {"getarticle", article, "icebeast", "an "},
    {"getarticle", article, "gold coins", ""},
    {"getarticle", article, "book of secrets", "a "},
    {"getarticle", article, "ring of Kings", "a "},
    {"getarticle", article, "Hasted", ""},
    {"getarticle", article, "old Bob", ""},
    {"getarticle", article, "Orc", ""},
    {"getarticle", article, "arrows (12)", ""},

    {"makepossessive", possessive, "I", "my"},
    {"makepossessive", possessive, "you", "your"},
    {"makepossessive", possessive, "it", "its"},
    {"makepossessive", possessive, "they", "their"},
    {"makepossessive", possessive, "orc", "orc's"},
    {"makepossessive", possessive, "arrows", "arrows'"},

    {"capitalize", capitalize, "the orc hits. it dies!", "The orc hits. It dies!"},
    {"capitalize", capitalize, "a farmer yells: \"killer!\"  ", "A farmer yells: \"Killer!\"  "},
    {"capitalize", capitalize, "> you hit.  3 rats flee?  ok", "> You hit.  3 Rats flee?  Ok"},
    {"capitalize", capitalize, "Already Fine. ", "Already Fine. "},
    {"capitalize", capitalize, "12 arrows", "12 Arrows"},
    {"capitalize", capitalize, "...", "..."},
};

TEST(Grammar, TextFunctionsFollowTheRules)
{
    for (const TextCase &c : textCases) {
        SCOPED_TRACE(std::string(c.function) + " of \"" + c.input + "\"");
        // The wrapper returns a std::string, so this compares the characters and not two pointers.
        EXPECT_EQ(c.call(c.input), c.want);
    }
}

// The verb may have words after it; the wanted text shows that only the first word changes.
struct ConjugateCase {
    const char *verb;
    VERB_PERSON person;
    bool past;
    const char *want;
};

// A final y turns into "ies" after a consonant, as in "carry", but not after a vowel, as in
// "play". "He", "she" and "it" take an ending in the present, "you" and "they" do not. Whatever
// follows the verb is kept exactly, down to the two spaces in "slow  down".
TEST(Grammar, ConjugatesForPersonAndTense)
{
    const ConjugateCase cases[] = {
        {"be", VERB_I, false, "am"},
        {"be", VERB_I, true, "was"},
        {"be", VERB_YOU, false, "are"},
        {"be", VERB_YOU, true, "were"},
        {"be", VERB_IT, false, "is"},
        {"be", VERB_THEY, true, "were"},
        {"have", VERB_THEY, false, "have"},
        {"have", VERB_SHE, false, "has"},
        {"have", VERB_I, true, "had"},
        {"kiss", VERB_IT, false, "kisses"},
        {"play", VERB_IT, false, "plays"},
        {"carry", VERB_HE, false, "carries"},
        {"do", VERB_IT, false, "does"},
        {"wash", VERB_IT, false, "washes"},
        {"catch", VERB_IT, false, "catches"},
        {"fix", VERB_IT, false, "fixes"},
        {"fizz", VERB_IT, false, "fizzes"},
        {"y", VERB_IT, false, "ies"},
        {"bite", VERB_IT, false, "bites"},
        {"bite", VERB_YOU, false, "bite"},
        {"bite", VERB_THEY, false, "bite"},
        {"bite", VERB_IT, true, "bite"},
        {"pick up", VERB_IT, false, "picks up"},
        {"be not", VERB_YOU, false, "are not"},
        {"be not", VERB_IT, true, "was not"},
        {"slow  down", VERB_IT, false, "slows  down"},
    };
    for (const ConjugateCase &c : cases) {
        SCOPED_TRACE(std::string(c.verb) + " for person " + std::to_string(c.person) +
                     (c.past ? " past" : ""));
        EXPECT_EQ(text(gram_conjugate(c.verb, c.person, c.past)), c.want);
    }
}

// The same forms can be reached by person or by pronoun, and both ways must agree. A few fixed
// words come first, because two tables that were wrong in the same way would still match each
// other.
TEST(Grammar, PersonTablesAgreeWithTheirPronouns)
{
    EXPECT_STREQ(gram_getpossessive(VERB_YOU), "your");
    EXPECT_STREQ(gram_getpossessive(VERB_THEY), "their");
    EXPECT_STREQ(gram_getreflexive(VERB_IT), "itself");
    EXPECT_STREQ(gram_getreflexive(VERB_YALL), "yourselves");
    for (int p = 0; p < NUM_VERBS; p++) {
        SCOPED_TRACE(p);
        VERB_PERSON person = VERB_PERSON(p);
        // Looks up the person's pronoun, makes it possessive as text, and compares that with the
        // direct lookup: VERB_THEY gives "they", then "their" by both routes.
        EXPECT_EQ(possessive(glb_pronoun[p]), gram_getpossessive(person));
        EXPECT_EQ(text(gram_conjugate("be", person, false)), glb_verbBE[p]);
        // glb_verbBE holds the present forms of all persons first and then the past forms in the
        // same order, so adding NUM_VERBS moves from "is" to "was". A new person must be added to
        // both halves.
        EXPECT_EQ(text(gram_conjugate("be", person, true)), glb_verbBE[p + NUM_VERBS]);
    }
    EXPECT_STREQ(glb_accusative[VERB_WE], "us");
    EXPECT_STREQ(glb_ownership[VERB_SHE], "hers");
}

// Null means that the part is missing, while an empty string means that it is there but has no
// characters. A noun is expected in each row, even for an empty name.
struct SplitCase {
    const char *name;
    const char *prefix, *noun, *clause;
};

// The clause starts at the first linking word, so "old ring of the sea of ice" splits into "old",
// "ring" and "of the sea of ice". Of the words before it, the last is the noun and the rest are
// the prefix. Bracketed numbers count as a clause, but "[x]" does not and becomes the noun of "bow
// [x]".
TEST(Grammar, SplitsNameIntoPrefixNounAndClause)
{
    const SplitCase cases[] = {
        {"book of secrets", nullptr, "book", "of secrets"},
        {"yew long bow", "yew long", "bow", nullptr},
        {"arrows (12)", nullptr, "arrows", "(12)"},
        {"broken crude bow (3) [9]", "broken crude", "bow", "(3) [9]"},
        {"bow [x]", "bow", "[x]", nullptr},
        {"ring of cold resistance", nullptr, "ring", "of cold resistance"},
        {"old ring of the sea of ice", "old", "ring", "of the sea of ice"},
        {"letter to Bob", nullptr, "letter", "to Bob"},
        {"shade of grey to go", nullptr, "shade", "of grey to go"},
        {"iron-shod staff", "iron-shod", "staff", nullptr},
        {"sword", nullptr, "sword", nullptr},
        {"", nullptr, "", nullptr},
        {" (5)", nullptr, "", "(5)"},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The function takes a pointer to writable characters, which a literal must not be used
        // for. The copy stays alive until the parts have been checked. For the empty name,
        // &writable[0] still points at the ending null.
        std::string writable = c.name;
        char *prefix = nullptr, *noun = nullptr, *clause = nullptr;
        gram_extractofclause(&writable[0], prefix, noun, clause);
        EXPECT_EQ(orNull(prefix), orNull(c.prefix));
        EXPECT_EQ(orNull(noun), orNull(c.noun));
        EXPECT_EQ(orNull(clause), orNull(c.clause));
    }
}

// The article flag matters only when the count is 1; the other counts put "no" or a number in
// front.
struct CountCase {
    const char *name;
    int count;
    bool article;
    const char *want;
};

// Any count but 1 takes the plural, including 0, which is written "no", and negative numbers, as
// in "-2 knives". A count of 1 shows no number: "arrow" reads "an arrow" with the article and
// "arrow" without. "sausages" is plural already and "water" has no article, so both stay bare even
// when one is asked for.
TEST(Grammar, CountsUseArticleOrPlural)
{
    const CountCase cases[] = {
        {"arrow", 0, true, "no arrows"},
        {"arrow", 1, true, "an arrow"},
        {"arrow", 1, false, "arrow"},
        {"gold coin", 3, false, "3 gold coins"},
        {"sausages", 2, true, "2 sausages"},
        {"sausages", 1, true, "sausages"},
        {"water", 1, true, "water"},
        {"knife", -2, false, "-2 knives"},
        {"book of secrets", 12, true, "12 books of secrets"},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " x " + std::to_string(c.count));
        EXPECT_EQ(text(gram_createcount(c.name, c.count, c.article)), c.want);
        // The overload for a BUF must give the same text as the one for a C string.
        BUF name;
        name.strcpy(c.name);
        EXPECT_EQ(text(gram_createcount(name, c.count, c.article)), c.want);
    }
}

// 11, 12 and 13 end in "th" in every hundred: 111 leaves 11 after division by 100, so it is
// "111th", while 101 leaves 1 and is "101st". Negative numbers follow their digits without the
// sign. INT_MIN is listed because its positive value does not fit in an int, so simply negating it
// would overflow.
TEST(Grammar, OrdinalsFollowTheTensDigit)
{
    const struct {
        int n;
        const char *want;
    } cases[] = {
        {0, "0th"},     {1, "1st"},       {2, "2nd"},
        {3, "3rd"},     {4, "4th"},       {11, "11th"},
        {12, "12th"},   {13, "13th"},     {21, "21st"},
        {22, "22nd"},   {101, "101st"},   {111, "111th"},
        {112, "112th"}, {1003, "1003rd"}, {-1, "-1st"},
        {-12, "-12th"}, {-23, "-23rd"},   {INT_MIN, "-2147483648th"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(text(gram_createplace(c.n)), c.want);
    }
}

TEST(Grammar, CapitalizeCopiesOnlyWhenALetterChanges)
{
    BUF shared;
    shared.strcpy("you die.");
    // This second holder is never read. It is there so that the text has two owners when
    // gram_capitalize gets it, which must then write to a copy.
    BUF keep = shared;
    BUF changed = gram_capitalize(shared);
    EXPECT_EQ(text(changed), "You die.");
    EXPECT_EQ(text(shared), "you die.") << "the caller's shared text was written";

    BUF literal;
    // A string literal must not be written to, so the capital has to end up in a copy here as
    // well.
    literal.reference("it dies.");
    EXPECT_EQ(text(gram_capitalize(literal)), "It dies.");
    EXPECT_STREQ(literal.buffer(), "it dies.");

    BUF unchanged = gram_capitalize(changed);
    // Compares the pointers, not the characters: "You die." needs no change, so the same buffer
    // must come back without a copy.
    EXPECT_EQ(unchanged.buffer(), changed.buffer());
    // A BUF that never got a text has a null buffer, and this must come back as null instead of
    // being read.
    EXPECT_EQ(gram_capitalize(BUF()).buffer(), nullptr);
}

// "clothes" is already plural, so the result must be the very buffer that went in; the comparison
// is of pointers.
TEST(Grammar, UnchangedPluralSharesTheName)
{
    BUF name;
    name.strcpy("clothes");
    EXPECT_EQ(gram_makeplural(name).buffer(), name.buffer());
}

// EXPECT_DEATH runs the call in a child process and looks for the message in its error output. The
// two values lie just outside the valid persons, one past the last and one below 0, so both ends
// of the range are covered.
TEST(GrammarDeathTest, PersonOutOfRangeIsAProgrammingError)
{
    EXPECT_DEATH(gram_conjugate("hit", VERB_PERSON(NUM_VERBS), false), "Unhandled VERB!");
    EXPECT_DEATH(gram_getreflexive(VERB_PERSON(-1)), "Unhandled VERB!");
}

// A linking word needs a noun in front of it. With " of secrets" the link is found at the very
// start of the text, which breaks the asserted condition. A number there is allowed: " (5)" splits
// into an empty noun and "(5)".
TEST(GrammarDeathTest, ClauseAtTheStartIsAProgrammingError)
{
    std::string writable = " of secrets";
    // The pointers may stay unset, because the call ends the child process before anything could
    // read them.
    char *prefix, *noun, *clause;
    EXPECT_DEATH(gram_extractofclause(&writable[0], prefix, noun, clause), "link != text");
}

} // namespace
