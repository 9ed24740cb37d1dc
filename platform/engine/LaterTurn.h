#pragma once

#include <functional>

namespace engine {

// Hands an action to a later turn of the main loop.
using Post = std::function<void(std::function<void()>)>;

// Runs the action once at the end of the current frame, after everything the
// caller does in it. Main thread only.
void RunAtEndOfFrame(std::function<void()> action);

}  // namespace engine
