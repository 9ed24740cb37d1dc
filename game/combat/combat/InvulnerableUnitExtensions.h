#pragma once

#include <string>

class GameEntity;

// Timed reasons for which area queries pass a unit by. A duration of 0 or
// less lasts until its reason is removed.
namespace InvulnerableUnitExtensions {

void AddInvulnerability(GameEntity& entity, const std::string& id, float duration);
// Every entry of that reason goes; the component goes with the last one.
void RemoveInvulnerability(GameEntity& entity, const std::string& id);
bool IsInvulnerable(const GameEntity& entity);

}  // namespace InvulnerableUnitExtensions
