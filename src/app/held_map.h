// A counted reference to a level copy, so that creatures and items read from it stay valid
// while a menu runs its frames (each frame may let go of the copy it drew).
#pragma once

#include "world/map.h"

class HELD_MAP
{
  public:
    explicit HELD_MAP(MAP *map) : myMap(map)
    {
        if (myMap)
            myMap->incRef();
    }
    ~HELD_MAP()
    {
        if (myMap)
            myMap->decRef();
    }
    HELD_MAP(const HELD_MAP &) = delete;
    HELD_MAP &operator=(const HELD_MAP &) = delete;

    MOB *avatar() const { return myMap ? myMap->getAvatar() : nullptr; }

  private:
    MAP *myMap;
};
