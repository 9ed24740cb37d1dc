/*
 * Turns one material goal and the warehouse stock into bound properties. Initialize listens to the
 * warehouse, picks a goal and fills the properties; after that each OnWarehouse call refreshes the
 * amounts and the percentage. Destroy takes the listener off and resets both handles, and
 * Initialize runs it first so that a second call does not leave an old listener behind.
 */
#include "game/world/level/CollectMaterialWorldGoalViewModel.h"

#include <cmath>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "game/world/level/CollectMaterialWorldGoalSystem.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "ui/overlays/SpriteLoader.h"

const engine::FieldTable<CollectMaterialWorldGoalViewModel>& CollectMaterialWorldGoalViewModel::Fields() {
  using T = CollectMaterialWorldGoalViewModel;
  // Built once, on the first call. The names must match those given to OnPropertyChanged, or a
  // change would not reach its binding.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("IsMultiple", &T::IsMultiple)
          .Property<const engine::SpritePtr&>("MaterialSprite", &T::MaterialSprite)
          .Property("CurrentAmount", &T::CurrentAmount)
          .Property("RequiredAmount", &T::RequiredAmount)
          .Property<const std::string&>("Percentage", &T::Percentage);
  return table;
}

void CollectMaterialWorldGoalViewModel::Initialize(const BindingValue&) {
  Destroy();
  Contexts& contexts = Contexts::sharedInstance();
  if (MetaEntity* warehouse = contexts.meta().warehouseEntity()) {
    warehouse->AddWarehouseListener(static_cast<IWarehouseListener*>(this));
    warehouse_ = entities::EntityHandle<MetaEntity>(warehouse);
  }
  // Only the first goal found is shown. With none the handle stays empty and UpdateProgress falls
  // back to 0 of 1.
  for (GameEntity* goal : contexts.game().GetGroup(GameMatcher::CollectMaterialWorldGoal()).GetEntities<GameEntity>()) {
    goalEntity_ = entities::EntityHandle<GameEntity>(goal);
    break;
  }
  UpdateProgress(true);
}

void CollectMaterialWorldGoalViewModel::Destroy() {
  // The entity or its listener component may be gone by now, so both are tested before the
  // removal.
  if (MetaEntity* warehouse = warehouse_.Get())
    if (warehouse->hasWarehouseListener()) warehouse->RemoveWarehouseListener(static_cast<IWarehouseListener*>(this));
  warehouse_.Reset();
  goalEntity_.Reset();
}

void CollectMaterialWorldGoalViewModel::OnWarehouse(MetaEntity*, const OrderedMap<std::string, int32_t>&) {
  UpdateProgress(false);
}

void CollectMaterialWorldGoalViewModel::UpdateProgress(bool init) {
  Contexts& contexts = Contexts::sharedInstance();
  const GameEntity* goal = goalEntity_.Get();
  const MetaEntity* warehouse = contexts.meta().warehouseEntity();
  if (contexts.game().hasWorld() && warehouse != nullptr && goal != nullptr && goal->hasCollectMaterialWorldGoal()) {
    const CollectMaterialWorldGoalComponent& wanted = goal->collectMaterialWorldGoal();
    requiredAmount_ = static_cast<float>(wanted.materialAmount);
    OnPropertyChanged("RequiredAmount");
    // The flag and the picture depend on the goal's material list, not on the stock, so warehouse
    // changes skip them.
    if (init) {
      isMultiple_ = wanted.materialIds.size() > 1;
      OnPropertyChanged("IsMultiple");
      ConfigEntity* config = nullptr;
      // The order matters: front() needs a non-empty list, and the config is read only once it has
      // been found. If a test fails, the picture is null.
      materialSprite_ = !wanted.materialIds.empty() &&
                                ConfigManager::TryGetConfig(wanted.materialIds.front(), config) && config->hasInfo()
                            ? SpriteLoader::GetSprite(config->info().image)
                            : nullptr;
      OnPropertyChanged("MaterialSprite");
    }
    currentAmount_ = static_cast<float>(CollectMaterialWorldGoalSystem::StoredAmount(*warehouse, wanted.materialIds));
    // Not capped: a goal over-met reads above 100%.
    const float share = requiredAmount_ != 0 ? currentAmount_ / requiredAmount_ * 100 : 0;
    // Rounded down: 2 of 3 reads "66%", and 5 of 4 reads "125%".
    percentage_ = std::to_string(CheckedCast<int64_t>(std::floor(share))) + "%";
  } else {
    // Asking for 1 rather than 0 keeps a ratio of the two amounts defined.
    currentAmount_ = 0;
    requiredAmount_ = 1;
    OnPropertyChanged("RequiredAmount");
  }
  OnPropertyChanged("CurrentAmount");
  OnPropertyChanged("Percentage");
}
