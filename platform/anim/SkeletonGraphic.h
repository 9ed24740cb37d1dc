#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Skeleton.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

namespace anim {

// A skeletal character drawn in the UI. Holds its skeleton from the first
// wake on; before that it has none.
class SkeletonGraphic final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(SkeletonGraphic)
  std::vector<std::string> skins;

  Skeleton* skeleton() const { return skeleton_.get(); }
  // Builds the skeleton now, if it was not yet.
  void Initialize();

 protected:
  void Awake() override { Initialize(); }

 private:
  std::unique_ptr<Skeleton> skeleton_;
};

}  // namespace anim
