#pragma once

#include <span>
#include <string>
#include <vector>

#include "generated/MetaEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
namespace entities {
class Group;
}  // namespace entities

// The systems that run an in-game event's life: entry, the free-entry
// reset, the status by date, the return from an ended event's world and
// the payment of its rewards.

// Carries out entry requests: the fee once the free entries are used, then
// the event's own enter script or the load of its world.
class EnterInGameEventSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit EnterInGameEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

  // Developer console "enter_event": enters the event when its fee is
  // affordable; the console log says when it is not.
  static void EnterInGameEvent(const std::string& eventId);
  // The started events whose id holds `text`, for the console's completion.
  static std::vector<std::string> EventIdAutoComplete(const std::string& text);

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasInGameEvent() && entity.hasEnterInGameEvent(); }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Enter(MetaEntity& event);
  Contexts& contexts_;
};

// Every 60th frame, gives back the free entries of each event whose refresh
// date has come.
class InGameEventEntryResetSystem final : public entities::IExecuteSystem {
 public:
  explicit InGameEventEntryResetSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& contexts_;
  entities::Group* group_ = nullptr;
  std::vector<MetaEntity*> buffer_;
};

// Moves each live event to the status its dates give, in the first frame and
// then once per second of frame time, running its start and end scripts.
class InGameEventStatusSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  explicit InGameEventStatusSystem(Contexts& contexts) : contexts_(contexts) {}
  void Initialize() override;
  void Execute() override;

 private:
  void Evaluate(MetaEntity& event);
  Contexts& contexts_;
  entities::Group* group_ = nullptr;
  std::vector<MetaEntity*> buffer_;
  double timer_ = 1;
};

// Pays a collected event's level and participation rewards, forgets its
// world and removes it.
class CollectInGameEventRewardsSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit CollectInGameEventRewardsSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasInGameEvent() && entity.isCollectInGameEventRewards(); }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Collect(MetaEntity& event);
  Contexts& contexts_;
};

// Sends a player who is inside an event's world back to the main world when
// that event ends.
class EndInGameEventSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit EndInGameEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Copies the progress of the event world being played into its event's
// metrics; a new level saves at once.
class InGameEventProgressionSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit InGameEventProgressionSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
