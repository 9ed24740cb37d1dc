/*
 * Parses the comma-separated booster names of a world configuration into flags, added to those
 * activeBoosters already holds.
 */
#include <stdexcept>
#include <string>

#include "ecs/support/ConfigText.h"
#include "generated/game/world/level/level.ecs.h"

void LoadWorldConfig(WorldConfigComponent& component) {
  if (component.boosters.empty()) return;
  int32_t flags = static_cast<int32_t>(component.activeBoosters);
  for (const std::string& name : config_text::SplitComma(component.boosters)) {
    // "SeedRain,,Giant" or a trailing comma: an empty part names nothing.
    if (name.empty()) continue;
    WorldConfigComponent_Booster booster{};
    if (!TryParse(name, booster)) throw std::invalid_argument("Unknown booster " + name);
    flags |= static_cast<int32_t>(booster);
  }
  // Written once after the loop, so an unknown name throws before activeBoosters has changed.
  component.activeBoosters = static_cast<WorldConfigComponent_Booster>(flags);
}
