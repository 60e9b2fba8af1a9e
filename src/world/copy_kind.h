// What a copy of a room or level takes: everything, or all but the distance layers, which only
// the engine's path finding reads.
#pragma once

enum class COPY_KIND { WHOLE, WITHOUT_DISTANCES };
