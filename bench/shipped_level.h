// A level built from the shipped rooms, for the benchmarks that need a real one.
#pragma once

class MAP;

// Reads the shipped room fragments, once for the whole program.
void loadShippedRooms();

// A new level of the shipped rooms from seed, with its avatar; the caller holds its one reference.
MAP *buildShippedLevel(long seed);
