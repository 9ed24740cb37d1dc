#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace engine {
class Animation;
}

// Plays one named clip of a clip player from buttons and animation events,
// stopping whatever played before.
class LegacyAnimationRunner final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(LegacyAnimationRunner)
  engine::Ref<engine::Animation> animation;
  void Play(std::string clipName);
};
