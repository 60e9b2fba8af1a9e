// Simultaneous moves: the contact graph, chains that advance front first, rings that rotate.
#include "world/map_moves.h"

#include "creatures/mob.h"

namespace
{

// Settles a turn's queued steps when creatures stand in each other's way, leaving in the caller's
// list those that could not go. mapReduceList() gives each mover the index of its entry and links
// it to whoever stands on its destination. Two phases then alternate until no ring is left: chains
// advance from the front, and closed rings rotate as one. Links go stale as soon as anyone moves,
// so the graph is rebuilt after each phase.
bool waiting(const MOB *mob)
{
    return !mob->isDead() && mob->hasDelayedMove();
}

// Entry i of a creature queued twice is not its own; only its own entry counts.
bool ownsEntry(const PTRLIST<MOBDELAY> &moves, int i)
{
    const MOB *mob = moves(i).myMob;
    return waiting(mob) && mob->getDelayedMoveIndex() == i;
}

POS destination(const MOBDELAY &move)
{
    return move.myMob->getPos().delta(move.myStepX, move.myStepY);
}

void forgetLinks(const PTRLIST<MOB *> &all)
{
    for (int i = 0; i < all.entries(); i++) {
        all(i)->clearCollision();
        all(i)->clearDelayedMove();
    }
}

// A link may end on a creature the turn does not move: the avatar, or one bred during the
// resolution, which stands on the square its parent left. Every creature of the level is
// cleared, not only those of the turn.
void forgetLevelLinks(const PTRLIST<MOB *> &all, const PTRLIST<MOBDELAY> &moves)
{
    MAP *map = nullptr;
    if (all.entries())
        map = all(0)->getMap();
    for (int i = 0; !map && i < moves.entries(); i++)
        map = moves(i).myMob->getMap();
    if (!map)
        return;
    PTRLIST<MOB *> level;
    map->getAllMobs(level);
    for (int i = 0; i < level.entries(); i++)
        level(i)->clearCollision();
}

// Its move is over: whoever waited on it may go now.
void release(MOB *mob, PTRLIST<MOB *> &ready)
{
    mob->clearDelayedMove();
    const PTRLIST<MOB *> &sources = mob->getCollisionSources();
    for (int i = 0; i < sources.entries(); i++) {
        sources(i)->setCollisionTarget(nullptr);
        ready.append(sources(i));
    }
    mob->clearCollision();
}

bool tryPendingMove(MOB *mob, const PTRLIST<MOBDELAY> &moves)
{
    const MOBDELAY &move = moves(mob->getDelayedMoveIndex());
    // Worked out from where the creature stands now. An occupied square is left to a shove, which
    // succeeds only beside the avatar.
    if (destination(move).mob())
        return mapPushMob(mob, move.myStepX, move.myStepY);
    return mob->actionWalk(move.myStepX, move.myStepY);
}

// Chains whose front is free advance front first; those that cannot go end up in final.
void advanceChains(const PTRLIST<MOBDELAY> &moves, PTRLIST<MOBDELAY> &final)
{
    PTRLIST<MOB *> ready;
    for (int i = 0; i < moves.entries(); i++) {
        if (!ownsEntry(moves, i))
            continue;
        MOB *target = moves(i).myMob->getCollisionTarget();
        // A front has nobody ahead, or someone who is not going to move and can at most be shoved.
        if (!target || !target->hasDelayedMove())
            ready.append(moves(i).myMob);
    }
    // The list grows while it is walked, as release() appends the followers, so one pass can carry
    // a whole chain forward. A living creature whose delayed move a shove has already cleared is
    // passed over.
    for (int i = 0; i < ready.entries(); i++) {
        MOB *mob = ready(i);
        if (mob->isDead())
            release(mob, ready);
        else if (mob->hasDelayedMove()) {
            if (tryPendingMove(mob, moves))
                release(mob, ready);
            else
                mapAddAllToFinal(mob, final, moves);
        }
    }
}

bool resolveRings(const PTRLIST<MOBDELAY> &moves)
{
    bool resolved = false;
    for (int i = 0; i < moves.entries(); i++) {
        if (!ownsEntry(moves, i))
            continue;
        // The ring may lie ahead of this creature rather than include it. Resolving it cuts the
        // links into it, so later entries do not find it again.
        if (MOB *ring = mapFindCycle(moves(i).myMob)) {
            mapResolveCycle(ring);
            resolved = true;
        }
    }
    return resolved;
}

} // namespace

void mapBuildContactGraph(const PTRLIST<MOBDELAY> &moves)
{
    for (int i = 0; i < moves.entries(); i++)
        moves(i).myMob->clearCollision();
    for (int i = 0; i < moves.entries(); i++) {
        if (!ownsEntry(moves, i))
            continue;
        MOB *mob = moves(i).myMob;
        POS dest = destination(moves(i));
        // A square it could never stand on gives no link, so no ring or chain carries it there.
        MOB *target = dest.mob();
        if (target && mob->canMove(dest, false))
            mob->setCollisionTarget(target);
    }
}

void mapReduceList(const PTRLIST<MOB *> &all, PTRLIST<MOBDELAY> &moves)
{
    forgetLinks(all);
    forgetLevelLinks(all, moves);
    for (int i = 0; i < moves.entries(); i++)
        moves(i).myMob->setDelayedMove(i);

    PTRLIST<MOBDELAY> final;
    mapBuildContactGraph(moves);
    while (moves.entries()) {
        advanceChains(moves, final);
        mapBuildContactGraph(moves);
        if (!resolveRings(moves)) {
            for (int i = 0; i < moves.entries(); i++)
                if (ownsEntry(moves, i))
                    final.append(moves(i));
            break;
        }
        mapBuildContactGraph(moves);
    }

    for (int i = 0; i < moves.entries(); i++) {
        moves(i).myMob->clearDelayedMove();
        moves(i).myMob->clearCollision();
    }
    forgetLinks(all);
    forgetLevelLinks(all, moves);
    moves = final;
}

void mapAddAllToFinal(MOB *mob, PTRLIST<MOBDELAY> &final, const PTRLIST<MOBDELAY> &moves)
{
    if (!mob->hasDelayedMove())
        return;
    final.append(moves(mob->getDelayedMoveIndex()));
    // Cleared before going on to the followers, so no creature is added twice.
    mob->clearDelayedMove();
    // Copied: the creatures behind clear their own links as they go.
    PTRLIST<MOB *> sources = mob->getCollisionSources();
    for (int i = 0; i < sources.entries(); i++) {
        sources(i)->setCollisionTarget(nullptr);
        mapAddAllToFinal(sources(i), final, moves);
    }
}

// Two pointers follow the targets, one at double speed, and meet only on a ring. If A and B want
// each other's squares, a search from A puts slow on B and moves fast to A, then B, so B is
// returned.
MOB *mapFindCycle(MOB *mob)
{
    MOB *next = mob->getCollisionTarget();
    if (!next)
        return nullptr;
    if (next == mob)
        return mob;
    MOB *slow = next;
    MOB *fast = next->getCollisionTarget();
    fast = fast ? fast->getCollisionTarget() : nullptr;
    while (slow && fast) {
        if (slow == fast)
            return slow;
        slow = slow->getCollisionTarget();
        fast = fast->getCollisionTarget();
        fast = fast ? fast->getCollisionTarget() : nullptr;
    }
    return nullptr;
}

void mapResolveCycle(MOB *start)
{
    PTRLIST<MOB *> ring;
    PTRLIST<POS> squares;
    MOB *mob = start;
    for (;;) {
        MOB *next = mob->getCollisionTarget();
        const PTRLIST<MOB *> &sources = mob->getCollisionSources();
        // This also cuts the last member's link to start, so a longer ring ends on a null next;
        // next == start is the ring of one.
        for (int i = 0; i < sources.entries(); i++)
            sources(i)->setCollisionTarget(nullptr);
        ring.append(mob);
        squares.append(mob->getPos());
        mob->clearDelayedMove();
        if (!next || next == start)
            break;
        mob = next;
    }
    // All leave first, so no square ever holds two.
    for (int i = 0; i < ring.entries(); i++)
        ring(i)->setPos(POS());
    // In a ring of three the first takes the second's square, the second the third's, and the
    // third, by (2 + 1) % 3 = 0, the first's.
    for (int i = 0; i < ring.entries(); i++)
        ring(i)->setPos(squares((i + 1) % ring.entries()));
}
