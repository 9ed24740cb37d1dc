#pragma once

#include <vector>

#include "platform/entities/IExecuteSystem.h"
#include "ui/flying/BoardFlyingObjectData.h"

class Contexts;
class GameEntity;
namespace entities {
class Group;
}

// Brings pulled piles in: a currency is credited at once and its icon flies
// to the counter; a material first backs off, then flies to its collector
// and goes into the warehouse when it arrives, its icon flying on to the
// warehouse button.
class CollectibleProductCollectSystem final : public entities::IExecuteSystem {
 public:
  static constexpr float kSpeed = 10;

  explicit CollectibleProductCollectSystem(Contexts& contexts);
  void Execute() override;

 private:
  void CollectCurrency(GameEntity& pile);
  void MoveMaterial(GameEntity& pile, const GameEntity& target, float dt);

  Contexts& contexts_;
  entities::Group* pulled_ = nullptr;
  // A copy, as collected piles leave the group being walked.
  std::vector<GameEntity*> buffer_;
  // The icons of piles brought in, used again once landed.
  ReusedFlightRecords<BoardFlyingObjectData> icons_;
};
