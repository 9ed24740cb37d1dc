#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Routine.h"

// Rebuilds the layout of its rectangle and everything below it, after
// `frameDelay` frames, so content that sizes itself late (texts, pooled
// cells) is laid out before it shows.
class ForceLayout final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ForceLayout)
  bool autoForce = true;  // "auto" in scene data
  int32_t frameDelay = 0;

  // Nothing on an inactive object.
  void Force();
  void ForceEndOfFrame();
  void ForceImmediately();

  // Rebuilds made so far.
  uint64_t rebuilds() const { return rebuilds_; }

 protected:
  void OnEnable() override;

 private:
  engine::Routine WaitThenRebuild();
  engine::Routine RebuildAtEndOfFrame();
  uint64_t rebuilds_ = 0;
};
