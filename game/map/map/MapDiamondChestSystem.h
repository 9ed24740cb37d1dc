#pragma once

#include <memory>

#include "platform/engine/Math.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class GameEntity;
namespace entities {
class Collector;
}

// The map's diamond chest: a timer brings one up in the sea, a tap gives its
// diamonds and starts the timer again.
class MapDiamondChestSystem final : public entities::IInitializeSystem,
                                    public entities::IExecuteSystem,
                                    public entities::ITearDownSystem {
 public:
  static constexpr const char* kPrefab = "Prefabs/Islands/SeaChest";
  static constexpr const char* kCurrency = "diamond";
  static constexpr const char* kEventType = "map_diamond_chest";
  // Where chests come up, in map coordinates.
  static constexpr engine::Vec3 kPositions[] = {{-6, 1, 0}, {0.55f, -1.1f, 0}};

  explicit MapDiamondChestSystem(Contexts& contexts);
  ~MapDiamondChestSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

  // A chest at one of the two places, picked at random.
  static GameEntity& CreateChest(Contexts& contexts);
  // What a chest read back from the map record lacks.
  static void InitializeChest(GameEntity& chest);
  // The timer from the full interval, unless one runs.
  static void StartTimerIfNone(Contexts& contexts);

 private:
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> taps_;
};
