/*
 * Pulls an object towards the weighted mean of its sources. The editing methods only change the
 * source list; Apply reads it afresh on each call and blends from the object's current position,
 * so a weight between 0 and 1 closes part of the remaining gap each time.
 */
#include "platform/engine/PositionConstraint.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

// Axes combine as bits: 5 drives X and Z and leaves Y alone.
bool Drives(int32_t axes, ConstraintAxis axis) { return (axes & static_cast<int32_t>(axis)) != 0; }

}  // namespace

const FieldTable<PositionConstraint>& PositionConstraint::Fields() {
  using T = PositionConstraint;
  static const FieldTable<T> table = FieldTable<T>()
                                         .Field("constraintActive", &T::constraintActive)
                                         .Field("weight", &T::weight)
                                         .Field("translationAxis", &T::translationAxis)
                                         .Field("translationOffset", &T::translationOffset)
                                         .Property("sourceCount", &T::sourceCount);
  return table;
}

int32_t PositionConstraint::AddSource(ConstraintSource source) {
  sources_.push_back(std::move(source));
  return sourceCount() - 1;
}

ConstraintSource PositionConstraint::GetSource(int32_t index) const {
  if (index < 0 || index >= sourceCount())
    throw std::out_of_range("The position constraint has no source " + std::to_string(index));
  return sources_[static_cast<size_t>(index)];
}

void PositionConstraint::SetSource(int32_t index, ConstraintSource source) {
  // Called only for its range check, which throws before the list is touched.
  GetSource(index);
  sources_[static_cast<size_t>(index)] = std::move(source);
}

void PositionConstraint::RemoveSource(int32_t index) {
  GetSource(index);
  sources_.erase(sources_.begin() + index);
}

void PositionConstraint::Apply() {
  if (!constraintActive || weight <= 0 || !gameObject()) return;
  Vec3 sum;
  float total = 0;
  for (const ConstraintSource& source : sources_) {
    GameObject* object = source.sourceTransform.get();
    // Skipping weights of 0 or less keeps the total a sum of positive numbers.
    if (!object || source.weight <= 0) continue;
    sum = sum + object->position() * source.weight;
    total += source.weight;
  }
  // A destroyed or weightless source leaves the object where it is.
  if (total <= 0) return;
  // Sources at x = 0 with weight 1 and x = 10 with weight 3 give 30 / 4 = 7.5 before the offset.
  // From x = 2, a constraint weight of 0.5 then moves the object to 4.75.
  const Vec3 target = sum * (1 / total) + translationOffset;
  const Vec3 current = gameObject()->position();
  const float w = weight > 1 ? 1 : weight;
  Vec3 next = current;
  if (Drives(translationAxis, ConstraintAxis::X)) next.x = current.x + (target.x - current.x) * w;
  if (Drives(translationAxis, ConstraintAxis::Y)) next.y = current.y + (target.y - current.y) * w;
  if (Drives(translationAxis, ConstraintAxis::Z)) next.z = current.z + (target.z - current.z) * w;
  // An object already in place is not written to.
  if (!(next == current)) gameObject()->SetPosition(next);
}

}  // namespace engine
