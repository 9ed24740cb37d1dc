#pragma once

#include <optional>
#include <vector>

#include "core/views/GameElementViewController.h"
#include "platform/engine/Curve.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

// A sea crate's view: it pops up along `spawnCurve` as it appears. Its
// children carry the picture; the root itself draws nothing.
class SeaCrateViewController final : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(SeaCrateViewController)
  void Show() override;
  void Update() override;

  std::vector<float> SpawnCurvePairs() const;
  void SetSpawnCurvePairs(const std::vector<float>& pairs);

 private:
  void SetScale(float s);

  engine::Curve spawnCurve_;
  std::optional<float> spawnTime_;
};
