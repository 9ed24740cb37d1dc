/*
 * Holds the helpers that the flying kinds share: frame time, random scatter, the progress
 * callback, waiting for effects, and lookups that tolerate a missing entry or component. They keep
 * no state of their own; the progress callback's once-only flag lives in the record.
 */
#include "ui/flying/FlyingObject.h"

#include <cmath>
#include <numbers>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "framework/utils/RandomUtils.h"
#include "generated/ConfigEntity.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ParticleSystem.h"

const engine::FieldTable<FlyingObjectBase>& FlyingObjectBase::Fields() {
  static const engine::FieldTable<FlyingObjectBase> table =
      engine::FieldTable<FlyingObjectBase>().Event("reached", &FlyingObjectBase::reached);
  return table;
}

void ReportXPercent(FlyingObjectData& data, float progress) {
  // The comparison is strict, so the default threshold of 0 does not fire at progress 0 but at the
  // first progress above it.
  if (data.isXPercentReached || !(data.xPercent < progress)) return;
  // Marked before the call, so a callback that reports progress again cannot run itself twice.
  data.isXPercentReached = true;
  if (data.onXPercentReached) data.onXPercentReached();
}

float FrameDelta(const engine::Behaviour& behaviour) { return behaviour.gameObject()->engine().time().deltaTime; }

engine::Vec2 RandomInsideUnitCircle() {
  // The root of the radius draw keeps the points evenly spread over the area.
  const float radius = std::sqrt(RandomUtils::Float());
  const float angle = RandomUtils::Float() * 2 * std::numbers::pi_v<float>;
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

engine::Routine WaitUntilEffectsEmpty(const std::vector<engine::Ref<engine::ParticleSystem>>* effects) {
  // A null list counts as already empty, and unset entries are skipped in the same way below.
  if (!effects) co_return;
  for (const engine::Ref<engine::ParticleSystem>& effect : *effects)
    while (effect && effect->hasLiveParticles()) co_await engine::NextFrame{};
}

engine::SpritePtr InfoSprite(const std::string& configId) {
  const ConfigEntity* config = ConfigManager::GetConfig(configId);
  return config ? InfoExtensions::GetInfoSprite(*config) : nullptr;
}

void SetEnabledIfSet(engine::Behaviour* behaviour, bool enabled) {
  if (behaviour) behaviour->SetEnabled(enabled);
}
