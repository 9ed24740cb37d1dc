#pragma once

#include <functional>

namespace sdk_upload {

// Hands an action to the thread that owns the callers (the game's main
// thread). Empty: callbacks run on the client's worker thread.
using Poster = std::function<void(std::function<void()>)>;

}  // namespace sdk_upload
