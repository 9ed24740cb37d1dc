#pragma once

#include <initializer_list>
#include <memory>

#include "platform/entities/Collector.h"

class GameContext;

namespace CameraTriggers {

// A collector of the camera entity when one of `components` is added or
// replaced on it; watching only the camera's groups keeps every other
// entity's moves out of it.
std::unique_ptr<entities::Collector> OnCamera(GameContext& game, std::initializer_list<int> components);

}  // namespace CameraTriggers
