#pragma once

#include <string>

class GameEntity;

// Named blockers: an entity stays blocked while any blocker holds it. The
// list changes in place, so only the first block and the last unblock
// notify listeners.
namespace BlockedExtensions {

// Lists `blocker` once, adding the component when it is the first.
void Block(GameEntity& entity, const std::string& blocker);
// Drops `blocker`; the component goes with the last one. Unblocking an
// entity that is not blocked does nothing.
void Unblock(GameEntity& entity, const std::string& blocker);

}  // namespace BlockedExtensions
