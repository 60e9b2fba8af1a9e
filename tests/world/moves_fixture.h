// Simultaneous-move tests: creatures in rooms drawn as strings, and a turn in which each creature
// takes the steps written for it.
#pragma once

#include "core/rand.h"
#include "creatures/mob.h"
#include "fixtures/room_fixture.h"
#include "world/map_moves.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One step per act, in order; once they run out the creature stands still. A shoved creature
// loses its next turn, as the speed check of the AI has it.
class SCRIPTED_TURN : public MOB_TURN
{
  public:
    void plan(MOB *mob, std::vector<std::pair<int, int>> steps)
    {
        for (auto step : steps)
            mySteps[mob].push_back(step);
    }
    bool forced(MOB *mob) override
    {
        if (!mob->skipsNextTurn())
            return false;
        mob->setSkipNextTurn(false);
        return true;
    }
    void act(MOB *mob) override
    {
        myActs[mob]++;
        std::deque<std::pair<int, int>> &steps = mySteps[mob];
        if (steps.empty())
            return;
        std::pair<int, int> step = steps.front();
        steps.pop_front();
        bool queueOpen = mob->getMap()->allowsDelay();
        myResults[mob].push_back(mob->actionWalk(step.first, step.second) ? 'T' : 'F');
        if (!queueOpen)
            myResults[mob].back() = char(myResults[mob].back() + 32);
    }
    int acts(MOB *mob) { return myActs[mob]; }
    // One letter per step: T used the turn, F refused; lower case while delays were refused.
    std::string results(MOB *mob) { return myResults[mob]; }

  private:
    std::map<MOB *, std::deque<std::pair<int, int>>> mySteps;
    std::map<MOB *, int> myActs;
    std::map<MOB *, std::string> myResults;
};

class MovesTest : public ::testing::Test
{
  protected:
    void SetUp() override { rand_setseed(11); }

    ROOM *room(const std::vector<std::string> &rows) { return drawRoom(*map, rows); }
    // Owned by the room from here on.
    MOB *place(MOB_NAMES kind, ROOM *r, int x, int y)
    {
        MOB *mob = MOB::create(kind);
        mob->setPos(r->buildPos(x, y));
        if (kind == MOB_AVATAR)
            map->setAvatar(mob);
        return mob;
    }
    static bool at(const MOB *mob, const ROOM *r, int x, int y)
    {
        const POS &p = mob->getPos();
        return p.roomId() == r->getId() && p.x() == x && p.y() == y;
    }
    static MOBDELAY step(MOB *mob, int dx, int dy)
    {
        MOBDELAY move;
        move.myMob = mob;
        move.myStepX = dx;
        move.myStepY = dy;
        return move;
    }
    // The creatures but the avatar, as the turn takes them.
    PTRLIST<MOB *> everyone() const
    {
        PTRLIST<MOB *> all, others;
        map->getAllMobs(all);
        for (int i = 0; i < all.entries(); i++)
            if (all(i) != map->getAvatar())
                others.append(all(i));
        return others;
    }

    MAP_HOLDER map;
};
