/*
 * Compares the object's position with the place of the last print and, once it has moved more than
 * `delta`, emits particles turned to the direction of travel. Awake caches the object that Update
 * reads, and the last place and the side carry over from frame to frame.
 */
#include "game/world/hero/FootprintEmitter.h"

#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

const engine::FieldTable<FootprintEmitter>& FootprintEmitter::Fields() {
  using F = FootprintEmitter;
  static const engine::FieldTable<F> table = engine::FieldTable<F>()
                                                 .Field("particleSystem", &F::particleSystem)
                                                 .Field("gap", &F::gap)
                                                 .Field("delta", &F::delta)
                                                 .Field("rabbit", &F::rabbit);
  return table;
}

void FootprintEmitter::Awake() { t_ = gameObject(); }

float FootprintEmitter::PrintRotation(engine::Vec3 dir) {
  // A look rotation's yaw depends on the x and z of the look only.
  if (std::fabs(dir.x) < 1e-6f && std::fabs(dir.z) < 1e-6f) return 0;
  // For a step with z at 0 this gives 90 towards positive x, and -90, returned as 270, towards
  // negative x.
  const float yaw = std::atan2(dir.x, dir.z) * 180.0f / std::numbers::pi_v<float>;
  return yaw < 0 ? yaw + 360.0f : yaw;
}

void FootprintEmitter::Print(engine::Vec3 at, float rotation) {
  if (particleSystem) particleSystem->Emit({at, rotation}, 1);
}

void FootprintEmitter::Update() {
  if (t_ == nullptr) return;
  const engine::Vec3 pos = t_->position();
  const engine::Vec3 d = pos - lastEmit_;
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // A frame that covers several `delta` still leaves one step, as lastEmit_ then jumps to the
  // current position.
  if (distance <= delta) return;
  const engine::Vec3 dir = distance > 0.00001f ? d * (1 / distance) : engine::Vec3{};
  const engine::Vec3 perp{-dir.y, dir.x, 0};
  const float rotation = PrintRotation(dir);
  Print(pos + perp * (gap * static_cast<float>(side_)), rotation);
  side_ = -side_;
  // The four flips of a hop cancel out, so each hop starts on the same side, while a plain step
  // flips once.
  if (rabbit) {
    Print(pos + perp * (gap * static_cast<float>(side_)), rotation);
    side_ = -side_;
    Print(pos - dir * 0.08f + perp * (gap * 0.2f * static_cast<float>(side_)), rotation);
    side_ = -side_;
    Print(pos - dir * 0.12f + perp * (gap * 0.2f * static_cast<float>(side_)), rotation);
    side_ = -side_;
  }
  lastEmit_ = pos;
}
