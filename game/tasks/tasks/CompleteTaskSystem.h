#pragma once

#include <span>

#include "generated/QuestEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Pays a claimed task that reached its goal, flies trophies for the set
// points it earned, and completes it or moves its chain on a step. A claim
// of a task that is not ready is consumed and does nothing.
class CompleteTaskSystem final : public entities::ReactiveSystem<QuestEntity> {
 public:
  static constexpr const char* kTrophyAsset = "Prefabs/UI/FlyingObjects/Trophy";
  static constexpr const char* kTrophyTarget = "TrophyTarget";
  static constexpr double kMaxTrophies = 12;

  explicit CompleteTaskSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

 protected:
  bool Filter(QuestEntity&) override { return true; }
  void Execute(std::span<QuestEntity* const> entities) override;
};
