#pragma once

#include <cstdint>

#include "ui/binding/ViewModelBase.h"

// One row of a worker's levels: the level and the bushes it plants.
class WorkerLevelEffectViewModel final : public ViewModelBase {
  ENGINE_REFLECT(WorkerLevelEffectViewModel)
  int32_t Level() const { return level_; }
  int32_t Bushes() const { return bushes_; }
  // With a list of two ints (level, bushes); anything else is ignored.
  void Initialize(const BindingValue& arg) override;
  void Initialize(int32_t level, int32_t bushes);

 private:
  int32_t level_ = 0;
  int32_t bushes_ = 0;
};
