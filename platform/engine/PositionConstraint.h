#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine {

// The axes a constraint drives, as flags.
enum class ConstraintAxis : int32_t { None = 0, X = 1, Y = 2, Z = 4, All = 7 };

struct ConstraintSource {
  Ref<GameObject> sourceTransform;
  float weight = 1;
};

// Moves its object, on the chosen axes, to the weighted mean of its sources'
// world positions plus an offset, once a frame after the other updates.
// Without a live source, or at weight 0, the object keeps its position on
// every axis; axes left out are never touched.
class PositionConstraint final : public Behaviour, public Reflectable {
  ENGINE_REFLECT(PositionConstraint)
  bool constraintActive = false;
  float weight = 1;  // 0 keeps the object where it is, 1 puts it on the sources
  int32_t translationAxis = static_cast<int32_t>(ConstraintAxis::All);
  Vec3 translationOffset;

  int32_t sourceCount() const { return static_cast<int32_t>(sources_.size()); }
  // The index of the new source.
  int32_t AddSource(ConstraintSource source);
  // Out of range throws std::out_of_range and changes nothing.
  ConstraintSource GetSource(int32_t index) const;
  void SetSource(int32_t index, ConstraintSource source);
  void RemoveSource(int32_t index);

  // Places the object now; the engine calls it every frame.
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }

 private:
  std::vector<ConstraintSource> sources_;
};

}  // namespace engine
