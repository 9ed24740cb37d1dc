#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;

// Once stage 1 of the season is bought, turns every `bonusRequirement`
// counted orders into a bonus, up to the season's maximum.
class SeasonPassBonusSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit SeasonPassBonusSystem(Contexts& contexts);

 protected:
  bool Filter(MetaEntity& entity) override { return entity.hasSeasonPass() && entity.hasFund(); }
  void Execute(std::span<MetaEntity* const> entities) override;
};
