#pragma once

#include <vector>

#include "platform/engine/EngineExtension.h"

namespace engine {

class Engine;

// Keys the developer tools react to while they are held.
enum class HeldKey { F, T };

// Which of those keys are down now, from the window backend's presses and
// releases; a headless run holds none unless told.
class HeldKeys final : public EngineExtension {
 public:
  explicit HeldKeys(Engine&) {}
  static HeldKeys& Of(Engine& engine);

  bool IsHeld(HeldKey key) const;
  void SetHeld(HeldKey key, bool held);

 private:
  std::vector<HeldKey> held_;
};

}  // namespace engine
