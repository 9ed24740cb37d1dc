/*
 * Reacts to a change of the xp currency and carries out one level-up when the amount covers the
 * current requirement. Execute pays first and raises the level, then runs the reward functions,
 * unlocks features, and passes what the rewards recorded to the popup. Saving comes last, so it
 * covers all those changes. The static members work on the shared contexts instead of the ones
 * given to the constructor.
 */
#include "core/player_level/PlayerLevelUpSystem.h"

#include <memory>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/rewards/TotemExtensions.h"
#include "core/unlocks/MetaFeatureUnlockExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "save/SaveService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "services/effects/EffectHandlerService.h"
#include "ui/popups/FeatureUnlockPopupProperties.h"
#include "ui/popups/LevelUpPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr const char* kXp = "xp";

}  // namespace

PlayerLevelUpSystem::PlayerLevelUpSystem(Contexts& contexts)
    : PlayerLevelUpSystem(contexts, GameServices::Save(), GameServices::ActionQueue(), GameServices::EffectHandler()) {}

PlayerLevelUpSystem::PlayerLevelUpSystem(Contexts& contexts, SaveService* save, ActionQueueService* actionQueue,
                                         EffectHandlerService* effects)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::Currency())),
      contexts_(contexts),
      save_(save),
      actionQueue_(actionQueue),
      effects_(effects) {}

// The collector fires for every currency, so this keeps only the xp entity.
bool PlayerLevelUpSystem::Filter(MetaEntity& entity) { return entity.hasUniqueId() && entity.uniqueId().id == kXp; }

// The collected entities are ignored, since the amount and level are read afresh from the meta
// context. Spending the xp changes the currency again, which is what leads to a further level-up
// when enough is left.
void PlayerLevelUpSystem::Execute(std::span<MetaEntity* const>) {
  MetaContext& meta = contexts_.meta();
  if (!meta.hasPlayerLevel()) return;
  const int32_t level = meta.playerLevel().currentLevel;
  const int32_t required = PlayerLevelExtensions::GetRequiredXpToLevelUp(level);
  const int32_t total = PlayerLevelExtensions::GetTotalLevel();
  // At the last level nothing is spent, so the xp added below on reaching it does not set off
  // another round.
  if (level >= total || !CurrencyExtensions::CanAfford(meta, kXp, required)) return;

  CurrencyExtensions::SpendCurrency(meta, kXp, required);
  // With 70 xp at level 4 and a requirement of 50, the player goes to level 5 with 20 xp left.
  meta.ReplacePlayerLevel(level + 1);
  contexts_.game().CreateEntity()->isUpgradeBoard(true);
  // Analytics is fetched from the global services rather than passed in, hence the check that they
  // exist.
  if (GameServices::IsInitialized()) GameServices::AnalyticsHandler()->SendLevelUp();

  // The entry is that of the level just left, not the new one: going from 4 to 5 grants what entry
  // 4 lists.
  const PlayerLevelConfigComponent_Data& entry = PlayerLevelExtensions::GetLevelData(level);
  FunctionData record;
  record.source = "player_level_up";
  for (const auto& reward : entry.rewardFunctions)
    if (reward) reward->Execute(&record);
  for (const std::string& feature : entry.features) MetaFeatureUnlockExtensions::UnlockMetaFeature(meta, feature);

  GameContext& game = contexts_.game();
  if (game.hasWorld() && game.world().id == "dv_world_main") {
    RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&record);
    // This has to come before the rewards are moved into the popup properties below.
    std::vector<MetaEntity*> totems = TotemExtensions::ExtractTotems(rewards);
    const int32_t newLevel = meta.playerLevel().currentLevel;
    UIViews::Popup::LevelUp.Show([&](LevelUpPopupProperties& properties) {
      properties.level = newLevel;
      properties.rewards = std::move(rewards);
      properties.totems = std::move(totems);
    });
  }
  if (effects_ != nullptr) effects_->PlayAudio("Sounds/UI/Level-Up", 1, 1);
  if (!entry.features.empty() && actionQueue_ != nullptr) {
    // Queued ahead of the feature popups, so they wait for the level-up popup.
    actionQueue_->DefaultQueue().Push(std::make_unique<WaitPopupAction>(UIViews::Popup::LevelUp.Id()));
    for (const std::string& feature : entry.features) {
      actionQueue_->DefaultQueue().Push(std::make_unique<ShowPopupAction>(
          UIViews::Popup::FeatureUnlock,
          std::function<void(FeatureUnlockPopupProperties&)>(
              [feature](FeatureUnlockPopupProperties& properties) { properties.id = feature; }),
          false));
    }
  }
  // On reaching the last level the xp is topped up by that level's own requirement, so it covers
  // the requirement although no further level follows.
  if (meta.playerLevel().currentLevel == total)
    CurrencyExtensions::AddCurrency(meta, kXp, PlayerLevelExtensions::GetRequiredXpToLevelUp(total));
  if (save_ != nullptr) save_->SaveAll();
}

int32_t PlayerLevelUpSystem::GetPlayerLevel() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // A result of 0 means that no player level exists yet.
  return meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 0;
}

void PlayerLevelUpSystem::SetPlayerLevel(int32_t level) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The first level has to be set and a later one replaced. The value is stored as given;
  // GetLevelData clamps when it reads the table.
  if (meta.hasPlayerLevel())
    meta.ReplacePlayerLevel(level);
  else
    meta.SetPlayerLevel(level);
}

void PlayerLevelUpSystem::LevelUpPlayer(int32_t count) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const int32_t level = GetPlayerLevel();
  double xp = 0;
  // Adds up the requirements of successive levels: from level 3 with a count of 2, those of 3 and
  // 4. Xp already held is not deducted, and levels past the table repeat its last requirement. The
  // levels themselves are raised later by Execute.
  for (int32_t i = 0; i < count; ++i) xp += PlayerLevelExtensions::GetRequiredXpToLevelUp(level + i);
  CurrencyExtensions::AddCurrency(meta, kXp, xp);
  if (meta.hasMapProgression())
    meta.ReplaceMapProgression(meta.mapProgression().currentIndex, meta.mapProgression().progression + xp);
}
