// The text database: the game's prose, read from the shipped "text.txt" and looked up by key;
// small string helpers for the readers of plain-text data.
#pragma once

#include "core/buf.h"
#include "core/ptrlist.h"

#include <cstddef>

// Parallel lists in file order: key i belongs to entry i. The strings are malloc'ed and live
// as long as the program.
extern PTRLIST<char *> glbTextKey;
extern PTRLIST<char *> glbTextEntry;

// Reads the shipped "text.txt" (core/data_dir.h); a file that cannot be opened leaves the
// database empty.
void text_init();
// The largest database read; the shipped one is some 26 kB.
constexpr size_t TEXT_MAX_BYTES = 4 << 20;

// Reads the database file at path, adding its entries; false when it is missing or refused
// (not a regular file, too large, unreadable: one line on standard error then).
bool text_loadfile(const char *path);
// Frees every entry; texts looked up before must no longer be used. For tests.
void text_clear();

// The stored text, shared rather than copied, or a "Missing text entry" notice.
BUF text_lookup(const char *key);
// Whether an entry has exactly this key.
bool text_exists(const char *key);
// The entry whose key is a and b joined by "::".
BUF text_lookup(const char *a, const char *b);

void text_striplf(char *s);
int text_firstnonws(const char *s);
int text_lastnonws(const char *s);
bool text_hasnonws(const char *s);
// A new malloc'ed string of s followed by t; s is freed.
char *text_append(char *s, const char *t);
