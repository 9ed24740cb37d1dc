#pragma once

#include <optional>
#include <string>

#include "platform/engine/Math.h"

class GameEntity;
class VFXService;

// Effects that follow an entity, listed on it by path and id.
namespace VFXExtensions {

// Plays at `offset` ((0, 0, 0) when none) without a parent and lists it; an
// effect that did not play (-1) leaves the list at the next position pass.
void AddVFX(GameEntity& entity, const std::string& path, std::optional<engine::Vec3> offset = std::nullopt);
void AddVFX(VFXService& service, GameEntity& entity, const std::string& path,
            std::optional<engine::Vec3> offset = std::nullopt);
// Cancels every listed effect of that path, the last added first.
void RemoveVFX(GameEntity& entity, const std::string& path);
void RemoveVFX(VFXService& service, GameEntity& entity, const std::string& path);

}  // namespace VFXExtensions
