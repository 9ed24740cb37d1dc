#pragma once

#include <memory>
#include <span>
#include <vector>

#include "generated/MetaEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ITearDownSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;
namespace entities {
class Collector;
class Group;
}  // namespace entities

// The systems that bring in-game events into being: the daily live event,
// the rotations, fired unlock triggers and the restart of timed events.

// Makes the daily live event's entity once the "Event" feature is unlocked,
// at start and whenever the unlocked features change.
class UnlockDailyLiveInGameEventSystem final : public entities::ReactiveSystem<MetaEntity>,
                                               public entities::IInitializeSystem {
 public:
  explicit UnlockDailyLiveInGameEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;
  void Initialize() override { Unlock(); }

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const>) override { Unlock(); }

 private:
  void Unlock();
  Contexts& contexts_;
};

// Ends the daily live event's cooldown when it falls due.
class DailyLiveInGameEventCooldownSystem final : public entities::IExecuteSystem {
 public:
  explicit DailyLiveInGameEventCooldownSystem(Contexts& contexts);
  void Execute() override;
  // Developer tools: the daily live event can be started again at once.
  static void ResetCooldown();

 private:
  Contexts& contexts_;
};

// Keeps one live event per enabled rotation: at start, when a rotation's
// event goes and when the unlocked features change, each empty rotation gets
// the event of its current period.
class RotatingInGameEventStatusSystem final : public entities::IInitializeSystem,
                                              public entities::IExecuteSystem,
                                              public entities::ITearDownSystem {
 public:
  explicit RotatingInGameEventStatusSystem(Contexts& contexts);
  ~RotatingInGameEventStatusSystem() override;
  void Initialize() override;
  void Execute() override;
  void TearDown() override;

 private:
  void CreateNextEvents();
  Contexts& contexts_;
  std::unique_ptr<entities::Collector> removed_;
  std::unique_ptr<entities::Collector> features_;
};

// A fired unlock trigger becomes the event it names.
class InGameEventTriggerSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit InGameEventTriggerSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  MetaContext& meta_;
};

// Once a second, asks for the expiry check of every timed event whose
// expiry date has come.
class TimedInGameEventTimerSystem final : public entities::IInitializeSystem, public entities::IExecuteSystem {
 public:
  explicit TimedInGameEventTimerSystem(Contexts& contexts) : contexts_(contexts) {}
  void Initialize() override;
  void Execute() override;

 private:
  Contexts& contexts_;
  entities::Group* group_ = nullptr;
  std::vector<MetaEntity*> buffer_;
  double timer_ = 0;
};

// An expired timed event starts over as a fresh event of the same id. The
// requests already standing at start are checked before the first frame.
class RefreshInGameEventSystem final : public entities::ReactiveSystem<MetaEntity>, public entities::IInitializeSystem {
 public:
  explicit RefreshInGameEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;
  void Initialize() override;

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Check(MetaEntity& event);
  Contexts& contexts_;
};
