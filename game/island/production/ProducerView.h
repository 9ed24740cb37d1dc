#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace engine {
class Animation;
}

// A producer building's look: one clip per state, played again whenever the
// building comes back into view.
class ProducerView final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ProducerView)
 public:
  enum class State : int32_t { Locked = 0, Idle = 1, Busy = 2 };

  engine::Ref<engine::Animation> anim;
  std::string lockedClipName;
  std::string idleClipName;
  std::string busyClipName;
  State state = State::Locked;

  void SetLocked() { SetState(State::Locked); }
  void SetIdle() { SetState(State::Idle); }
  void SetBusy() { SetState(State::Busy); }

 protected:
  void OnEnable() override { Play(); }

 private:
  void SetState(State next);
  void Play();
};
