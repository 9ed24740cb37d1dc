#pragma once

#include <optional>
#include <vector>

#include "core/views/GameElementViewController.h"
#include "generated/core/camera/camera.ecs.h"
#include "platform/engine/Curve.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

// A land crate's view: it pops up along `spawnCurve` and keeps one size on
// screen whatever the camera's zoom.
class LandCrateViewController final : public GameElementViewController, public IAnyOrtographicSizeListener {
  ENGINE_REFLECT(LandCrateViewController)
  // World scale per unit of the camera's half height.
  static constexpr float kSizePerZoom = 0.125f;

  void Show() override;
  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnAnyOrtographicSize(GameEntity* entity, float value) override;
  void Update() override;

  // The zoom's scale; (1, 1) without a sized camera.
  static engine::Vec2 GetSize();

  std::vector<float> SpawnCurvePairs() const;
  void SetSpawnCurvePairs(const std::vector<float>& pairs);

 private:
  engine::Curve spawnCurve_;
  std::optional<float> spawnTime_;
};
