#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class MetaContext;

// Pays a claimed stage of the dungeon event's track: a free reward once the
// stage is reached, a paid one once reached and paid for. Any other request
// is dropped and spends nothing.
class ClaimDungeonEventRewardSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit ClaimDungeonEventRewardSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasClaimDungeonEventReward(); }
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  void Claim(MetaEntity& event, int32_t requirement, bool paid);
  MetaContext& meta_;
};
