#pragma once

#include <memory>
#include <span>
#include <string>

#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
namespace entities {
class Collector;
class Group;
}  // namespace entities

// The hero picks up at most one butterfly per step, in front of it within
// its harvest radius; a full level's worth marks the event for its level-up.
class CollectButterflySystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit CollectButterflySystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Pays the level the pieces reached, carries the rest into the next level
// and completes the event after its last level.
class ButterflyLevelUpSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit ButterflyLevelUpSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Counts down to the event's reset date and, once it passed, ends the event
// and starts the next. A world left without an event (the feature came with
// a level-up) gets one when a level-up popup closes.
class RefreshButterflyEventSystem final : public entities::IInitializeSystem,
                                          public entities::IExecuteSystem,
                                          public entities::ITearDownSystem {
 public:
  explicit RefreshButterflyEventSystem(Contexts& contexts);
  ~RefreshButterflyEventSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  void OnPopupClose(const std::string& popupId);
  void StopListeningToPopups();

  Contexts& contexts_;
  entities::Group& timers_;
  bool listensToPopups_ = false;
  bool levelUpPopupClosed_ = false;
  std::unique_ptr<entities::Collector> refreshes_;
  std::unique_ptr<entities::Collector> events_;
};
