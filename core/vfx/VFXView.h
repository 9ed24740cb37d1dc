#pragma once

#include <cstdint>

#include "framework/utils/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class IMonoService;

namespace engine {
class Animation;
class ParticleSystem;
}  // namespace engine

// The behaviour on every effect template: shows the effect after its delay
// for the length of its clip or particle system, then raises Completed. A
// looping effect ends only by Cancel.
class VFXView final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(VFXView)
  // Seconds of game time between Show and the effect appearing.
  float delay = 0;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::ParticleSystem> ps;
  bool loop = false;

  Event<VFXView*> Completed;

  int32_t ID() const { return id; }
  // The waits run on the engine-loop bridge, as the object itself is
  // inactive while its delay runs.
  void Show(int32_t effectId, IMonoService& mono);
  // Also withdraws a start still waiting for its delay.
  void Cancel();
  bool isWaiting() const { return static_cast<bool>(wait_); }

 private:
  engine::Routine Run(float startDelay, float duration);
  void Appear();
  void Forget();

  int32_t id = -1;
  IMonoService* mono_ = nullptr;
  engine::RoutineHandle wait_;
  bool running_ = false;
};
