// Counts the levels alive in the test process.
#include "engine_fixture.h"

#include "world/map.h"

int liveMaps()
{
    return MAP::liveCount();
}
