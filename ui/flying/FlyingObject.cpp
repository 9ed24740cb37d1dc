#include "ui/flying/FlyingObject.h"

#include <cmath>
#include <numbers>

#include "framework/utils/RandomUtils.h"
#include "platform/engine/Engine.h"

const engine::FieldTable<FlyingObjectBase>& FlyingObjectBase::Fields() {
  static const engine::FieldTable<FlyingObjectBase> table =
      engine::FieldTable<FlyingObjectBase>().Event("reached", &FlyingObjectBase::reached);
  return table;
}

void ReportXPercent(FlyingObjectData& data, float progress) {
  if (data.isXPercentReached || !(data.xPercent < progress)) return;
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
