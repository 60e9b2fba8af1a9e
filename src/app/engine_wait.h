// Waiting in the window for the engine to finish what it was sent, drawing meanwhile.
#pragma once

#include <functional>

// Returns once the engine has carried out target commands; most take less than a frame, and
// frame is called only while a wait lasts one.
void awaitCommandsDone(long target, const std::function<void()> &frame);
