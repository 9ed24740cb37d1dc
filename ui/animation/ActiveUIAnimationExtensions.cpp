/*
 * Keeps a list of running UI animation identifiers in a component on the game context, created by
 * the first add.
 */
#include "ui/animation/ActiveUIAnimationExtensions.h"

#include <algorithm>

#include "generated/GameContext.h"
#include "generated/ui/ui.ecs.h"

namespace ActiveUIAnimationExtensions {

// The component must exist before its list is read, so it is set empty here when absent.
void AddActiveUIAnimation(GameContext& context, const std::string& id) {
  if (!context.hasActiveUIAnimations()) context.SetActiveUIAnimations({});
  std::vector<std::string>& ids = context.activeUIAnimations().ids;
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

// Adds aren't counted: after two adds of one identifier, a single remove clears it. An unknown
// identifier changes nothing.
void RemoveActiveUIAnimation(GameContext& context, const std::string& id) {
  if (!context.hasActiveUIAnimations()) return;
  std::vector<std::string>& ids = context.activeUIAnimations().ids;
  if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
}

bool HasActiveUIAnimation(const GameContext& context, const std::string& id) {
  if (!context.hasActiveUIAnimations()) return false;
  const std::vector<std::string>& ids = context.activeUIAnimations().ids;
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace ActiveUIAnimationExtensions
