#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// Leaves prints behind the hero's view: one every `delta` of path, to
// alternate sides `gap` from it; four a step for a hopping walk (`rabbit`).
class FootprintEmitter final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(FootprintEmitter)
  engine::Ref<engine::ParticleSystem> particleSystem;
  float gap = 0.1f;
  float delta = 0.3f;
  bool rabbit = false;

  // The yaw in degrees, [0, 360), of a look along `dir` with the world's y
  // as up: what each print is turned by.
  static float PrintRotation(engine::Vec3 dir);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Print(engine::Vec3 at, float rotation);

  engine::Vec3 lastEmit_;
  int32_t side_ = 1;
  engine::GameObject* t_ = nullptr;
};
