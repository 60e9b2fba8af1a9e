// Distance maps: how many layers each room keeps and the map caches, one goal a layer.
#pragma once

constexpr int NUM_DISTMAPS = 16;
