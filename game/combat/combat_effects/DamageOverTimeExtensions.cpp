/*
 * Keeps the list of damage-over-time entries on a unit and the visual effects that go with them. A
 * caller checks HasSource, builds an entry with MakeEntry and passes it to Add; the callback, run
 * when the entry ends, takes the visual effect off again.
 */
#include "game/combat/combat_effects/DamageOverTimeExtensions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/vfx/VFXExtensions.h"
#include "core/vfx/VFXService.h"
#include "framework/services/GameServices.h"
#include "game/world/level/LevelRecord.h"

namespace {

// Null means there is no effect service, and AddVfx and RemoveVfx then do nothing.
VFXService* Effects() {
  // Asked first: a missing service is found out by an exception.
  if (!GameServices::IsInitialized()) return nullptr;
  return LevelRecord::TryService(&GameServices::VFX);
}

}  // namespace

DamageOverTimeCallback::DamageOverTimeCallback(GameEntity& unit, std::string vfx, bool endsSpreading)
    : unit_(&unit), vfx_(std::move(vfx)), endsSpreading_(endsSpreading) {}

// The unit is held by handle because it may be gone by the time the entry ends; nothing is then
// left to tidy up. Spreading is tested first, as it may already have stopped.
void DamageOverTimeCallback::operator()() const {
  GameEntity* unit = unit_.Get();
  if (unit == nullptr || !unit->isEnabled()) return;
  DamageOverTimeExtensions::RemoveVfx(*unit, vfx_);
  if (endsSpreading_ && unit->hasSpreadFire()) unit->RemoveSpreadFire();
}

namespace DamageOverTimeExtensions {

// A unit without a list has no sources. Add does not make this check itself, so callers must, to
// keep one entry per source.
bool HasSource(const GameEntity& unit, std::string_view source) {
  if (!unit.hasDamageOverTime()) return false;
  const auto& effects = unit.damageOverTime().effects;
  return std::any_of(effects.begin(), effects.end(), [&](const auto& e) { return e.source == source; });
}

bool HasType(const GameEntity& unit, std::string_view type) {
  if (!unit.hasDamageOverTime()) return false;
  const auto& effects = unit.damageOverTime().effects;
  return std::any_of(effects.begin(), effects.end(), [&](const auto& e) { return e.type == type; });
}

DamageOverTimeComponent_Data MakeEntry(std::string source, std::string type, int32_t count, float interval,
                                       double damage) {
  DamageOverTimeComponent_Data entry;
  entry.source = std::move(source);
  entry.type = std::move(type);
  entry.count = count;
  entry.interval = interval;
  entry.timer = interval;
  entry.damage = damage;
  return entry;
}

// Appending may move the list's storage, so references to earlier entries must not be kept across
// this call.
void Add(GameEntity& unit, DamageOverTimeComponent_Data entry) {
  if (unit.hasDamageOverTime())
    unit.damageOverTime().effects.push_back(std::move(entry));
  else
    unit.AddDamageOverTime(std::vector<DamageOverTimeComponent_Data>{std::move(entry)});
}

void AddVfx(GameEntity& unit, const std::string& path) {
  if (VFXService* effects = Effects()) VFXExtensions::AddVFX(*effects, unit, path);
}

void RemoveVfx(GameEntity& unit, const std::string& path) {
  if (VFXService* effects = Effects()) VFXExtensions::RemoveVFX(*effects, unit, path);
}

}  // namespace DamageOverTimeExtensions
