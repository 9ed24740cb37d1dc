/*
 * Keeps a list of named blockers on an entity, whose component exists only while the list has
 * entries.
 */
#include "core/common/BlockedExtensions.h"

#include <algorithm>
#include <vector>

#include "generated/GameEntity.h"
#include "generated/core/input/input.ecs.h"

namespace BlockedExtensions {

void Block(GameEntity& entity, const std::string& blocker) {
  if (!entity.hasBlocked()) {
    entity.AddBlocked(std::vector<std::string>{blocker});
    return;
  }
  std::vector<std::string>& blockers = entity.blocked().blockers;
  // Names are not counted: blocking twice under one name is undone by a single Unblock.
  if (std::find(blockers.begin(), blockers.end(), blocker) == blockers.end()) blockers.push_back(blocker);
}

void Unblock(GameEntity& entity, const std::string& blocker) {
  if (!entity.hasBlocked()) return;
  std::vector<std::string>& blockers = entity.blocked().blockers;
  blockers.erase(std::remove(blockers.begin(), blockers.end(), blocker), blockers.end());
  // An empty list would still read as blocked through hasBlocked.
  if (blockers.empty()) entity.RemoveBlocked();
}

}  // namespace BlockedExtensions
