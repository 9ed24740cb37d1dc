#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/entities/EntityHandle.h"
#include "platform/entities/IExecuteSystem.h"

class Contexts;
class GameContext;
class GameEntity;
namespace entities {
class Group;
}

// On the main island a worker that reached its walking point plants: it
// works for its cycle, with its progress widget shown, and then plants a
// ring of new plants around itself while the board has room.
class WorkerPlantSystem final : public entities::IExecuteSystem {
 public:
  static constexpr const char* kNewBushVfx = "Prefabs/VFX/NewBushVFX";
  static constexpr std::array<float, 4> distanceArray{0.4f, 0.8f, 1.2f, 1.6f};
  static constexpr std::array<int32_t, 4> positionCountArray{5, 10, 20, 30};

  explicit WorkerPlantSystem(Contexts& contexts);
  void Execute() override;

  // `start`, then on each ring its count of points evenly round it, the
  // first on the +x axis, counter-clockwise; into `list`, cleared first.
  static std::vector<engine::Vec3>& GetPositionListAround(engine::Vec3 start, std::span<const float> distances,
                                                          std::span<const int32_t> counts,
                                                          std::vector<engine::Vec3>& list);

 private:
  void Plant(GameEntity& worker);

  GameContext& game_;
  entities::Group* workingWorkers_ = nullptr;
  std::vector<entities::EntityHandle<GameEntity>> buffer_;
  std::vector<engine::Vec3> positions_;
};
