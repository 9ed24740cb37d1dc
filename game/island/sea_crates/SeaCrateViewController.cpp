/*
 * Scales a crate's root along a curve from the moment it is shown. Show starts the clock and
 * Update advances it by frame time; an empty spawnTime_ means that no animation is running.
 */
#include "game/island/sea_crates/SeaCrateViewController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/flying/TextFlyingObject.h"

const engine::FieldTable<SeaCrateViewController>& SeaCrateViewController::Fields() {
  using T = SeaCrateViewController;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Property("spawnCurve", &T::SpawnCurvePairs, &T::SetSpawnCurvePairs);
  return table;
}

std::vector<float> SeaCrateViewController::SpawnCurvePairs() const { return PairsOf(spawnCurve_); }
void SeaCrateViewController::SetSpawnCurvePairs(const std::vector<float>& pairs) {
  spawnCurve_ = CurveFromPairs(pairs);
}

void SeaCrateViewController::SetScale(float s) { gameObject()->SetLocalScale(engine::Vec3{s, s, s}); }

void SeaCrateViewController::Show() {
  GameElementViewController::Show();
  // Without a curve the scale is left alone, and clearing the clock stops a run begun by an
  // earlier Show.
  if (spawnCurve_.empty()) {
    spawnTime_.reset();
    return;
  }
  spawnTime_ = 0.0f;
  // Applied at once, so the crate is not seen at its old scale before the first Update.
  SetScale(spawnCurve_.Evaluate(0));
}

void SeaCrateViewController::Update() {
  if (!spawnTime_) return;
  const float duration = spawnCurve_.length();
  if (*spawnTime_ < duration) {
    SetScale(spawnCurve_.Evaluate(*spawnTime_));
    *spawnTime_ += engine::GetTime().deltaTime;
  } else {
    // A frame step can jump past the end, so the curve's last value is set explicitly.
    SetScale(spawnCurve_.Evaluate(duration));
    spawnTime_.reset();
  }
}
