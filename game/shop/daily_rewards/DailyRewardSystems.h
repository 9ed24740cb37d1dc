#pragma once

#include <span>

#include "ecs/Feature.h"
#include "generated/MetaEntity.h"
#include "platform/entities/IInitializeSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// The daily login reward's systems, in their order: unlock, the day check,
// the day claim and the chest claim.
class DailyRewardSystems final : public Feature {
 public:
  explicit DailyRewardSystems(Contexts& contexts);
};

// Starts the chain at day 0 once the "DailyLogin" feature is unlocked.
class UnlockDailyRewardSystem final : public entities::ReactiveSystem<MetaEntity>, public entities::IInitializeSystem {
 public:
  explicit UnlockDailyRewardSystem(Contexts& contexts);
  using ReactiveSystem::Execute;
  void Initialize() override { Unlock(); }

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const>) override { Unlock(); }

 private:
  void Unlock();

  Contexts& contexts_;
};

// Moves to the next day on request, once the current day was claimed and a
// later UTC date has begun; never more than one day per request, so a day
// missed is not lost.
class DailyRewardSystem final : public entities::ReactiveSystem<MetaEntity>, public entities::IInitializeSystem {
 public:
  explicit DailyRewardSystem(Contexts& contexts);
  using ReactiveSystem::Execute;
  void Initialize() override { Refresh(); }

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const>) override { Refresh(); }

 private:
  void Refresh();

  Contexts& contexts_;
};

// Grants every day up to the current one that was not claimed yet, then
// shows what they gave.
class ClaimDailyRewardSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit ClaimDailyRewardSystem(Contexts& contexts);

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};

// Opens every chest the days have reached that was not opened yet.
class ClaimDailyRewardChestSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit ClaimDailyRewardChestSystem(Contexts& contexts);

 protected:
  bool Filter(MetaEntity&) override { return true; }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  Contexts& contexts_;
};
