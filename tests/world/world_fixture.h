// Small worlds for tests: rooms drawn as strings, and temporary fragment folders.
#pragma once

#include "world/map.h"
#include "world/room.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// '#' wall, '.' floor, '+' link wall, ',' grass, '<' start grass, '^' mountain, 'P' spell portal
// wall,
// '&' forest, '~' water, 'M' the village link seed, ' ' blank.
inline TILE_NAMES testTile(char c)
{
    switch (c) {
    case '#':
        return TILE_WALL;
    case '.':
        return TILE_FLOOR;
    case '+':
        return TILE_PROTOPORTAL;
    case ',':
        return TILE_GRASS_B;
    case '<':
        return TILE_GRASS;
    case '^':
        return TILE_MOUNTAIN_C;
    case 'M':
        return TILE_MOUNTAIN;
    case 'P':
        return TILE_USERPROTOPORTAL;
    case '&':
        return TILE_FOREST;
    case '~':
        return TILE_WATER;
    default:
        return TILE_INVALID;
    }
}

// Appends a room drawn row by row (all rows as wide as the first) and returns it.
inline ROOM *drawRoom(MAP &map, const std::vector<std::string> &rows,
                      ROOMTYPE_NAMES type = ROOMTYPE_DEPTH1)
{
    auto room = std::make_unique<ROOM>();
    int w = int(rows[0].size()), h = int(rows.size());
    room->resize(w, h);
    room->setType(type);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            room->setTile(x, y, testTile(rows[y][size_t(x)]));
    ROOM *raw = room.get();
    map.addRoom(std::move(room));
    return raw;
}

// A map owned by the test through a reference, released at the end.
struct MAP_HOLDER {
    MAP_HOLDER() : map(new MAP) { map->incRef(); }
    ~MAP_HOLDER() { map->decRef(); }
    MAP_HOLDER(const MAP_HOLDER &) = delete;
    MAP_HOLDER &operator=(const MAP_HOLDER &) = delete;
    MAP *operator->() const { return map; }
    MAP &operator*() const { return *map; }
    MAP *map;
};

// A temporary folder removed with its files at the end of the test.
class TEMP_DIR
{
  public:
    TEMP_DIR()
    {
        char pattern[] = "/tmp/orcworldXXXXXX";
        myPath = mkdtemp(pattern);
    }
    ~TEMP_DIR() { std::system(("rm -rf '" + myPath + "'").c_str()); }
    TEMP_DIR(const TEMP_DIR &) = delete;
    TEMP_DIR &operator=(const TEMP_DIR &) = delete;

    const std::string &path() const { return myPath; }
    std::string file(const std::string &name) const { return myPath + "/" + name; }
    std::string write(const std::string &name, const std::string &text) const
    {
        std::string p = file(name);
        FILE *f = std::fopen(p.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return p;
    }

  private:
    std::string myPath;
};
