/*
 * Keeps the held keys as a small list on the engine, where Of creates it on first use.
 */
#include "platform/engine/HeldKeys.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

HeldKeys& HeldKeys::Of(Engine& engine) { return engine.GetOrAddExtension<HeldKeys>(); }

bool HeldKeys::IsHeld(HeldKey key) const { return std::find(held_.begin(), held_.end(), key) != held_.end(); }

void HeldKeys::SetHeld(HeldKey key, bool held) {
  // Erasing first keeps each key at most once, so repeated presses need one release.
  std::erase(held_, key);
  if (held) held_.push_back(key);
}

}  // namespace engine
