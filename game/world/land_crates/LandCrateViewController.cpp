/*
 * Scales the crate's object by the camera's zoom times a spawn curve. Show starts the curve,
 * Update plays it until its length is reached, and after that the zoom listener alone sets the
 * scale. An empty spawnTime_ means that no animation is running, which makes Update return at
 * once.
 */
#include "game/world/land_crates/LandCrateViewController.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/flying/TextFlyingObject.h"

const engine::FieldTable<LandCrateViewController>& LandCrateViewController::Fields() {
  using T = LandCrateViewController;
  // Goes through a getter and setter because the member is a Curve while the table exchanges a
  // flat list of floats.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Property("spawnCurve", &T::SpawnCurvePairs, &T::SetSpawnCurvePairs);
  return table;
}

std::vector<float> LandCrateViewController::SpawnCurvePairs() const { return PairsOf(spawnCurve_); }
void LandCrateViewController::SetSpawnCurvePairs(const std::vector<float>& pairs) {
  spawnCurve_ = CurveFromPairs(pairs);
}

engine::Vec2 LandCrateViewController::GetSize() {
  const GameEntity* camera = Contexts::sharedInstance().game().cameraEntity();
  if (camera == nullptr || !camera->hasOrtographicSize()) return engine::Vec2{1, 1};
  // A camera size of 8 gives a scale of 1, and a size of 4 gives 0.5.
  const float size = kSizePerZoom * camera->ortographicSize().value;
  return engine::Vec2{size, size};
}

void LandCrateViewController::RegisterListeners(GameEntity* entity) {
  GameElementViewController::RegisterListeners(entity);
  entity->AddAnyOrtographicSizeListener(this);
}

void LandCrateViewController::DeregisterListeners(GameEntity* entity) {
  GameElementViewController::DeregisterListeners(entity);
  if (entity->hasAnyOrtographicSizeListener()) entity->RemoveAnyOrtographicSizeListener(this);
}

void LandCrateViewController::OnAnyOrtographicSize(GameEntity*, float value) {
  const float size = kSizePerZoom * value;
  // Writes the full scale without the curve; while the animation runs, the next Update puts the
  // curve's factor back in.
  gameObject()->SetLocalScale(engine::Vec3{size, size, 0});
}

void LandCrateViewController::Show() {
  GameElementViewController::Show();
  const engine::Vec2 size = GetSize();
  // Without a curve the crate appears at full size and spawnTime_ is not set.
  if (spawnCurve_.empty()) {
    gameObject()->SetLocalScale(engine::Vec3{size.x, size.y, 0});
    return;
  }
  spawnTime_ = 0.0f;
  const float s = spawnCurve_.Evaluate(0);
  gameObject()->SetLocalScale(engine::Vec3{s * size.x, s * size.y, 0});
}

void LandCrateViewController::Update() {
  if (!spawnTime_) return;
  // Read again on every frame, so a zoom during the animation is followed.
  const engine::Vec2 size = GetSize();
  const float duration = spawnCurve_.length();
  float s = 0;
  // Evaluates before adding the frame's time: with a length of 0.5 and frames of 0.2 it draws 0,
  // 0.2 and 0.4, then lands on exactly 0.5 and stops, so the last scale does not depend on the
  // frame rate.
  if (*spawnTime_ < duration) {
    s = spawnCurve_.Evaluate(*spawnTime_);
    *spawnTime_ += engine::GetTime().deltaTime;
  } else {
    s = spawnCurve_.Evaluate(duration);
    spawnTime_.reset();
  }
  gameObject()->SetLocalScale(engine::Vec3{s * size.x, s * size.y, 0});
}
