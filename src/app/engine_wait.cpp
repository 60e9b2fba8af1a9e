// Waiting in the window for the engine to finish what it was sent, drawing meanwhile.
#include "app/engine_wait.h"

#include "engine/engine.h"
#include "ui/gfxengine.h"

#include <chrono>
#include <cstdint>
#include <thread>

void awaitCommandsDone(long target, const std::function<void()> &frame)
{
    const uint32_t FRAME_MS = 16;
    const uint32_t from = gfx_elapsedMs();
    while (glbEngine->commandsDone() < target) {
        if (gfx_elapsedMs() - from >= FRAME_MS)
            frame();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}
