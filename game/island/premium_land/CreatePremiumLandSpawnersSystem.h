#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class GameContext;

namespace entities {
class Collector;
}  // namespace entities

// Bought premium land puts one spawner per configured id at its corner of
// the main board.
class CreatePremiumLandSpawnersSystem final : public entities::IExecuteSystem, public entities::ITearDownSystem {
 public:
  static constexpr const char* kContextUI = "Prefabs/UI/ContextUIs/PremiumLandSpawnerContextUI";

  explicit CreatePremiumLandSpawnersSystem(Contexts& contexts);
  ~CreatePremiumLandSpawnersSystem() override;

  void Execute() override;
  void TearDown() override;

  // Half a unit out past the main board's corner; each of `corner`'s parts
  // is -1 or 1.
  static engine::Vec3 GetSpawnerPosition(GameContext& game, engine::Vec2Int corner);

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> lands_;
  std::unique_ptr<entities::Collector> worlds_;
};
