#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Reaches the next level of an automatic track whenever its points suffice,
// one level per frame.
class AutoRewardProgressionSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit AutoRewardProgressionSystem(Contexts& contexts);

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;
};

// Grants the queued levels of a track in order, shown in the reward popup or
// as flights from the track's bar.
class ClaimRewardProgressionSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit ClaimRewardProgressionSystem(Contexts& contexts);

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasRewardProgression(); }
  void Execute(std::span<MetaEntity* const> entities) override;
};
