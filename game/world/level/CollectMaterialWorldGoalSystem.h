#pragma once

#include <span>

#include "generated/MetaEntity.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;

// Meets a material goal once the warehouse holds its amount of its
// materials together; nothing is taken out.
class CollectMaterialWorldGoalSystem final : public entities::ReactiveSystem<MetaEntity> {
 public:
  explicit CollectMaterialWorldGoalSystem(Contexts& contexts);

  using ReactiveSystem::Execute;

  // The warehouse amounts of `materialIds` summed; missing ones count 0.
  static int32_t StoredAmount(const MetaEntity& warehouse, const std::vector<std::string>& materialIds);

 protected:
  bool Filter(MetaEntity& entity) override;
  void Execute(std::span<MetaEntity* const> entities) override;

 private:
  GameContext& game_;
};
