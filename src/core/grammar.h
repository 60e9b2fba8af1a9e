// English grammar for messages and item names: persons, verbs, plurals, articles, counts.
#pragma once

#include "core/buf.h"

enum VERB_PERSON {
    VERB_I,
    VERB_YOU,
    VERB_HE,
    VERB_SHE,
    VERB_IT,
    VERB_WE,
    VERB_YALL,
    VERB_THEYMASC,
    VERB_THEYFEM,
    VERB_THEY,
    NUM_VERBS
};

extern const char *const glb_pronoun[NUM_VERBS];
extern const char *const glb_possessive[NUM_VERBS];
extern const char *const glb_ownership[NUM_VERBS];
extern const char *const glb_reflexive[NUM_VERBS];
extern const char *const glb_accusative[NUM_VERBS];
// The ten present forms of "be", then the ten past forms.
extern const char *const glb_verbBE[2 * NUM_VERBS];

bool gram_isvowel(char c);
bool gram_isendsentence(char c);

const char *gram_getpossessive(VERB_PERSON person);
const char *gram_getreflexive(VERB_PERSON person);

// Only the first word of a verb changes: "pick up" becomes "picks up".
BUF gram_conjugate(const char *verb, VERB_PERSON person, bool past = false);

bool gram_isplural(const char *word);
bool gram_isnameplural(const char *name);
bool gram_ispronoun(const char *text);

// Splits a writable name in place into prefix (null when none), head noun and clause (null
// when none): "book of secrets" gives noun "book" and clause "of secrets".
void gram_extractofclause(char *text, char *&prefix, char *&noun, char *&clause);

BUF gram_makeplural(BUF name);
BUF gram_makeplural(const char *name);

// "a ", "an " or "".
const char *gram_getarticle(const char *name);

BUF gram_createcount(BUF name, int count, bool article);
BUF gram_createcount(const char *name, int count, bool article);

BUF gram_makepossessive(BUF name);
BUF gram_makepossessive(const char *name);

BUF gram_capitalize(BUF text);
BUF gram_capitalize(const char *text);

BUF gram_createplace(int n);
