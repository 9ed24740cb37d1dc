#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class GameContext;

namespace entities {
class Collector;
class Group;
}  // namespace entities

// Marks with `HeroNearby` the one object nearest to the hero among those
// whose shape holds the hero, whenever the hero or such an object moves.
class HeroNearbySystem final : public entities::IInitializeSystem,
                               public entities::IExecuteSystem,
                               public entities::ITearDownSystem {
 public:
  explicit HeroNearbySystem(Contexts& contexts);
  ~HeroNearbySystem() override;

  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  void UpdateNearby();

  GameContext& game_;
  entities::Group* objects_ = nullptr;
  std::unique_ptr<entities::Collector> heroMoves_;
  std::unique_ptr<entities::Collector> objectMoves_;
};
