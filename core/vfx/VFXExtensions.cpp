/*
 * Ties effects to an entity by storing path and id pairs in its VFX component, which the position
 * system later walks. The short forms forward to the global service.
 */
#include "core/vfx/VFXExtensions.h"

#include <utility>
#include <vector>

#include "core/vfx/VFXService.h"
#include "framework/services/GameServices.h"
#include "generated/GameEntity.h"
#include "generated/core/vfx/vfx.ecs.h"

namespace VFXExtensions {

void AddVFX(GameEntity& entity, const std::string& path, std::optional<engine::Vec3> offset) {
  AddVFX(*GameServices::VFX(), entity, path, offset);
}

void AddVFX(VFXService& service, GameEntity& entity, const std::string& path, std::optional<engine::Vec3> offset) {
  const int32_t id = service.Play(path, offset.value_or(engine::Vec3{}), nullptr);
  if (entity.hasVFX())
    entity.vFX().ids.emplace_back(path, id);
  else
    entity.AddVFX(std::vector<std::pair<std::string, int32_t>>{{path, id}});
}

void RemoveVFX(GameEntity& entity, const std::string& path) { RemoveVFX(*GameServices::VFX(), entity, path); }

void RemoveVFX(VFXService& service, GameEntity& entity, const std::string& path) {
  if (!entity.hasVFX()) return;
  auto& ids = entity.vFX().ids;
  // Runs backwards so that an erase shifts only entries already checked: with paths a, b, a it
  // cancels index 2, skips 1 and cancels 0.
  for (size_t i = ids.size(); i-- > 0;) {
    if (ids[i].first != path) continue;
    // Copied out because the erase ends the entry before Cancel needs the id.
    const int32_t id = ids[i].second;
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
    service.Cancel(id);
  }
}

}  // namespace VFXExtensions
