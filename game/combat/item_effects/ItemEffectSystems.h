#pragma once

#include <memory>

#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ITearDownSystem.h"

class Contexts;
class EffectContext;
class MetaContext;
namespace entities {
class Collector;
class Group;
}  // namespace entities

// Rebuilds the hero's stats after the frame's item changes: an item
// equipped, unequipped or changed while equipped, items switched off or on,
// and every world entered.
class ApplyEquippedItemEffectStatsSystem final : public entities::IExecuteSystem, public entities::ITearDownSystem {
 public:
  explicit ApplyEquippedItemEffectStatsSystem(Contexts& contexts);
  ~ApplyEquippedItemEffectStatsSystem() override;
  void Execute() override;
  void TearDown() override;

 private:
  MetaContext& meta_;
  std::unique_ptr<entities::Collector> equipped_;
  std::unique_ptr<entities::Collector> slots_;
  std::unique_ptr<entities::Collector> disableItems_;
  std::unique_ptr<entities::Collector> world_;
};

// Counts the running time of timed effects on the frame time and ends each
// once its duration has passed.
class TimedEffectSystem final : public entities::IExecuteSystem {
 public:
  explicit TimedEffectSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& timed_;
};

// Rebuilds the hero's stats whenever a temporary stat change starts or ends.
// A change of its amount in place waits for the next rebuild.
class TempStatModifyEffectSystem final : public entities::IExecuteSystem, public entities::ITearDownSystem {
 public:
  explicit TempStatModifyEffectSystem(Contexts& contexts);
  ~TempStatModifyEffectSystem() override;
  void Execute() override;
  void TearDown() override;

 private:
  MetaContext& meta_;
  std::unique_ptr<entities::Collector> changed_;
};
