#pragma once

#include <string>

class GameEntity;
struct TimerSkipData;

// Named countdown timers on a game entity. Adding and removing change the
// maps in place, without a change notification.
namespace TimerExtensions {

// Fails (std::invalid_argument) for an id that is already active.
void AddTimer(GameEntity& entity, const std::string& id, float duration, bool offline, const TimerSkipData& skipData,
              float startingDuration = 0);
bool HasTimer(const GameEntity& entity, const std::string& id);
void RemoveTimer(GameEntity& entity, const std::string& id);

}  // namespace TimerExtensions
