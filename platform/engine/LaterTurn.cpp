#include "platform/engine/LaterTurn.h"

#include <memory>
#include <utility>

#include "platform/engine/Engine.h"

namespace engine {

void RunAtEndOfFrame(std::function<void()> action) {
  // The listener's identity is its own block, so it can remove itself.
  auto pending = std::make_shared<std::function<void()>>(std::move(action));
  const void* key = pending.get();
  Engine::Current().AddEndOfFrameListener(Action::From(
      [pending, key] {
        Engine::Current().RemoveEndOfFrameListener(Action::From([] {}, key));
        if (*pending) std::exchange(*pending, nullptr)();
      },
      key));
}

}  // namespace engine
