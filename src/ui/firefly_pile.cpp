// FIREFLY: the coin pile. Coins fall from the top, land on the floor or on other coins, and
// slide down into a heap; the lowest coins go first when the pile shrinks.
#include "ui/firefly.h"

#include "core/rand.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{

// Shared by every pile, so each coin keeps a shade of its own.
std::atomic<int> theParticleId{0};

const float GRAVITY = 20.0f;

int truncClamped(float v, int size)
{
    if (!(v > 0))
        return 0;
    return v >= float(size - 1) ? size - 1 : int(v);
}

// A settled coin's place in the bottom-first order, and where it is in the list.
struct SETTLED {
    float y, x, z;
    int index;
    bool operator<(const SETTLED &o) const
    {
        if (y != o.y)
            return y < o.y;
        if (x != o.x)
            return x < o.x;
        return z < o.z;
    }
};

} // namespace

int FIREFLY::columnOf(const PARTICLE &p) const
{
    return truncClamped(p.x, myWidth);
}

int FIREFLY::rowOf(const PARTICLE &p) const
{
    return truncClamped(p.y, myHeight);
}

void FIREFLY::addNewParticle()
{
    PARTICLE p;
    p.x = float((myWidth - 1) * rand_double());
    p.state = PARTICLE_FALLING;
    p.id = theParticleId.fetch_add(1, std::memory_order_relaxed);
    myParticles.append(p);
}

// Among the coins within half a cell of the lowest, each is as likely to go.
void FIREFLY::removeParticle()
{
    float lowest = -1;
    int candidate = -1, group = 0;
    for (int i = 0; i < myParticles.entries(); i++) {
        float y = myParticles(i).y;
        if (y > lowest + 0.5f) {
            candidate = i;
            group = 1;
            lowest = y;
        } else if (y > lowest - 0.5f) {
            group++;
            if (!rand_choice(group))
                candidate = i;
        }
    }
    if (candidate >= 0)
        myParticles.removeAt(candidate);
}

void FIREFLY::tickParticles(float dt)
{
    moveParticles(dt);
    settleParticles();
    landParticles();
    FIRETEX *t = new FIRETEX(myWidth, myHeight);
    t->buildFromParticles(myParticles, getCurve());
    updateTex(t);
}

void FIREFLY::moveParticles(float dt)
{
    for (int i = 0; i < myParticles.entries(); i++) {
        PARTICLE &p = myParticles(i);
        if (p.state == PARTICLE_SETTLED)
            continue;
        p.x += p.dx * dt;
        p.y += p.dy * dt;
        p.z += p.dz * dt;
        if (p.state == PARTICLE_FALLING)
            p.dy += GRAVITY * dt;
    }
}

void FIREFLY::settleParticles()
{
    std::vector<SETTLED> order;
    for (int i = 0; i < myParticles.entries(); i++) {
        const PARTICLE &p = myParticles(i);
        if (p.state == PARTICLE_SETTLED)
            order.push_back({p.y, p.x, p.z, i});
    }
    std::stable_sort(order.begin(), order.end());
    std::fill(myOccupied.begin(), myOccupied.end(), 0);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        settle(myParticles(it->index));
}

// Out of a taken cell upward, then down, or diagonally down to a free side, as far as it goes.
void FIREFLY::settle(PARTICLE &p)
{
    int n = columnOf(p), v = rowOf(p);
    while (occupied(n, v) && v > 0) {
        v--;
        p.y -= 1;
    }
    while (v < myHeight - 1) {
        int side = 0;
        if (occupied(n, v + 1)) {
            bool left = n > 0 && !occupied(n - 1, v + 1);
            bool right = n < myWidth - 1 && !occupied(n + 1, v + 1);
            if (left && right)
                side = rand_choice(2) ? 1 : -1;
            else if (left)
                side = -1;
            else if (right)
                side = 1;
            else
                break;
        }
        n += side;
        p.x += float(side);
        v++;
        p.y += 1;
    }
    myOccupied[size_t(n + v * myWidth)] = 1;
}

void FIREFLY::landParticles()
{
    for (int i = 0; i < myParticles.entries(); i++) {
        PARTICLE &p = myParticles(i);
        if (p.state != PARTICLE_FALLING)
            continue;
        if (p.y >= float(myHeight)) {
            p.state = PARTICLE_SETTLED;
            p.y = float(myHeight - 1);
        } else if (occupied(columnOf(p), rowOf(p))) {
            p.state = PARTICLE_SETTLED;
        }
    }
}
