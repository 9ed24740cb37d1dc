#pragma once

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"

class Contexts;
class GameEntity;

namespace entities {
class Group;
}  // namespace entities

// Puts a land crate on a random spot of the main board every
// `durationPerCrate` seconds while fewer than `maxCrate` stand.
class SpawnLandCrateSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  static constexpr const char* kPrefab = "Prefabs/LandCrate";
  static constexpr const char* kContextUI = "Prefabs/UI/ContextUIs/LandCrateContextUI";
  static constexpr float kNearbyRadius = 0.8f;
  static constexpr float kAnchorHeight = 0.6f;

  explicit SpawnLandCrateSystem(Contexts& contexts);

  void Initialize() override;
  void Execute() override;

  // Gives a crate (new or restored) its view, flag, nearby shape, widget
  // anchor and widget; one restored without an id is given a fresh one.
  static void InitializeCrate(GameEntity& crate);

 private:
  Contexts& contexts_;
  entities::Group* crates_ = nullptr;
};
