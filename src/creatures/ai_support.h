// Shared pieces of the AI files: reservoir choice of a direction, the avatar, angle steps.
#pragma once

#include "core/rand.h"
#include "creatures/mob.h"
#include "world/game_state.h"
#include "world/map.h"

#include <initializer_list>

// Every acceptable candidate offered replaces the choice with chance 1/n, n counting the
// candidates so far, so all are equally likely.
struct AI_CHOICE {
    int count = 0;
    int angle = -1;
    void offer(int candidate)
    {
        if (rand_choice(++count) == 0)
            angle = candidate;
    }
};

// The first group with an acceptable angle settles it; -1 when no group has one.
template <typename ACCEPT>
int ai_pickAngle(std::initializer_list<std::initializer_list<int>> groups, ACCEPT accept)
{
    for (const auto &group : groups) {
        AI_CHOICE choice;
        for (int angle : group)
            if (accept(angle & 7))
                choice.offer(angle & 7);
        if (choice.count)
            return choice.angle;
    }
    return -1;
}

inline void ai_angleStep(int angle, int &dx, int &dy)
{
    rand_angletodir(angle, dx, dy);
}

inline MOB *ai_avatarOf(const MOB &mob)
{
    return mob.getMap() ? mob.getMap()->getAvatar() : nullptr;
}

inline bool ai_avatarAlive(const MOB &mob)
{
    MOB *avatar = ai_avatarOf(mob);
    return avatar && !avatar->isDead();
}

inline bool ai_inView(const POS &p)
{
    return (p.flag() & MAPFLAG_FOV) != 0;
}
