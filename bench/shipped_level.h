// A level built from the shipped rooms, for the benchmarks that need a real one.
#pragma once

class MAP;

// A new level of the shipped rooms from seed, with its avatar; the caller holds its one reference.
MAP *buildShippedLevel(long seed);
