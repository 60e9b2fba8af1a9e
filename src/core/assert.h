// Fatal assertions: a programming error names its expression and source file, then ends the
// program.
#pragma once

[[noreturn]] void orc_assertFailed(const char *expression, const char *file, int line);

// Always on, also in release builds: the game's rules never trigger these.
#define ORC_ASSERT(expr) ((expr) ? (void)0 : orc_assertFailed(#expr, __FILE__, __LINE__))
