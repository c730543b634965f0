#pragma once
// The one place where service callbacks from SDK threads are handed to the main thread.
#include <functional>

// Any thread. Runs `action` on the main thread at its next drain; a null action is ignored and
// a failing one is logged without stopping the others.
void HandToMainThread(std::function<void()> action);
