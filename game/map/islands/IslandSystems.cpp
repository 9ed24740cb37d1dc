/*
 * Runs an island's life on the map and the end of its level. A tap selects the island, moves the
 * camera and opens the popup, while a cooldown counts down each frame until the island can be
 * tapped again. Inside a level, building progress past the last unlock completes the goal. A claim
 * request then grants the picked rewards, leaves a record of them, saves, and either shows them at
 * once or asks for the map.
 */
#include "game/map/islands/IslandSystems.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/camera/CameraExtensions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/island/building_unlocks/BuildingUnlockExtensions.h"
#include "game/map/islands/SelectedIslandPopupProperties.h"
#include "game/map/map/EnteredMapGameStateSystem.h"
#include "game/map/map/MapGameStateExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "save/database/IPersistenceService.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIViews.h"

IslandCooldownSystem::IslandCooldownSystem(Contexts& contexts)
    : cooldowns_(contexts.game().GetGroup(GameMatcher::IslandCooldown())) {
  SetIdleWhenGroupEmpty(cooldowns_);
}

void IslandCooldownSystem::Execute() {
  if (cooldowns_.count() == 0) return;
  const float delta = engine::GetTime().deltaTime;
  std::vector<GameEntity*> islands;
  // The loop works on a copy of the group, because removing a cooldown below changes the group's
  // members.
  cooldowns_.GetEntities(islands);
  for (GameEntity* island : islands) {
    const double left = island->islandCooldown().remainingTime - delta;
    island->ReplaceIslandCooldown(left);
    // Exactly zero counts as rested. With 0.01 seconds left and a frame of 0.016 the result is
    // below zero, so the cooldown goes and the island opens in this same pass.
    if (left > 0) continue;
    island->RemoveIslandCooldown();
    island->isTappable(true);
  }
}

void IslandCooldownSystem::ResetIslandLevels() { AppServices::Persistence()->Remove(SaveService::kMapKey); }

TapOnIslandSystem::TapOnIslandSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::AllOf(GameMatcher::Island(), GameMatcher::Tapped()))),
      contexts_(contexts) {}

// Only the island is checked again, so a tap still counts when its Tapped tag is already gone by
// the time the system runs.
bool TapOnIslandSystem::Filter(GameEntity& entity) { return entity.hasIsland(); }

void TapOnIslandSystem::Execute(std::span<GameEntity* const> entities) {
  GameContext& game = contexts_.game();
  for (GameEntity* island : entities) {
    // An island without a position leaves the camera where it is, but is still selected and gets
    // its popup.
    if (island->hasPosition())
      CameraExtensions::MoveCamera(game, island->position().value, kZoom, kSpeed, kMaxSeconds,
                                   Easing_EaseType::QuadOut);
    // IslandContextUIObject's highlight follows this tag.
    island->isSelectedIsland(true);
    entities::EntityHandle<GameEntity> handle(island);
    // The lambda holds its own copy of the handle, so it does not depend on this loop's variables
    // when it runs.
    UIViews::Popup::SelectedIsland.Show([handle](SelectedIslandPopupProperties& popup) { popup.entity = handle; });
  }
}

IslandLevelGoalSystem::IslandLevelGoalSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta().CreateCollector(MetaMatcher::BuildingUnlockProgression())), contexts_(contexts) {}

bool IslandLevelGoalSystem::Filter(MetaEntity& entity) { return entity.hasBuildingUnlockProgression(); }

void IslandLevelGoalSystem::Execute(std::span<MetaEntity* const> entities) {
  GameContext& game = contexts_.game();
  if (!game.hasWorld() || entities.empty()) return;
  const BuildingUnlockConfigComponent* config = BuildingUnlockExtensions::GetCurrentBuildingConfig();
  if (config == nullptr) return;
  const int32_t index = entities.back()->buildingUnlockProgression().currentIndex;
  // The index counts from zero, so it equals the number of unlocks once the last one is done: with
  // five unlocks, 0 to 4 leave the level open and 5 wins it.
  if (index < static_cast<int32_t>(config->unlocks.size())) return;
  std::vector<GameEntity*> goals;
  game.GetGroup(GameMatcher::IslandLevelGoal()).GetEntities(goals);
  for (GameEntity* goal : goals) goal->isWorldGoalCompleted(true);
}

// Looks in the group of all world goals, not just island level ones, and does nothing when there
// is none.
void IslandLevelGoalSystem::CompleteWorld() {
  std::vector<GameEntity*> goals;
  Contexts::sharedInstance().game().GetGroup(GameMatcher::WorldGoal()).GetEntities(goals);
  if (!goals.empty()) goals.front()->isWorldGoalCompleted(true);
}

ClaimLevelRewardsSystem::ClaimLevelRewardsSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::ClaimLevelRewards())), contexts_(contexts) {}

// A null `save` given here means no saving at all; fromServices_ tells that apart from the other
// constructor, where the service is looked up on each run.
ClaimLevelRewardsSystem::ClaimLevelRewardsSystem(Contexts& contexts, SaveService* save)
    : ClaimLevelRewardsSystem(contexts) {
  save_ = save;
  fromServices_ = false;
}

bool ClaimLevelRewardsSystem::Filter(GameEntity& entity) { return entity.hasClaimLevelRewards(); }

void ClaimLevelRewardsSystem::Claim(const std::string& rewardId, bool extra, bool isFree, FunctionData& functionData,
                                    const std::string& worldId) {
  ConfigEntity* config = ConfigManager::GetConfig(rewardId);
  // An id without a rewards config is passed over, and the other choices of the request still go
  // through.
  if (config == nullptr || !config->hasLevelRewards()) return;
  const LevelRewardsComponent& reward = config->levelRewards();
  MetaContext& meta = Contexts::sharedInstance().meta();
  if (!isFree && !CurrencyExtensions::CanAfford(meta, reward.costCurrency, reward.cost)) return;
  // The reward's functions write what they grant into the shared record, from which Execute later
  // builds the claimed rewards entry.
  if (reward.rewardFunction) reward.rewardFunction->Execute(&functionData);
  if (extra && reward.extraRewardFunction) reward.extraRewardFunction->Execute(&functionData);
  if (!isFree)
    CurrencyExtensions::SpendCurrency(meta, reward.costCurrency, reward.cost, CurrencyEventData{kSource, worldId});
}

void ClaimLevelRewardsSystem::Execute(std::span<GameEntity* const> entities) {
  GameContext& game = contexts_.game();
  MetaContext& meta = contexts_.meta();
  bool atOnce = false;
  std::string worldId;
  for (GameEntity* request : entities) {
    // A copy, so the reward lists stay valid whatever the reward functions do and after the
    // request is destroyed.
    const ClaimLevelRewardsComponent claim = request->claimLevelRewards();
    // A world id in the request means the level was completed from the map; an empty one means the
    // player is still inside the world.
    atOnce = !claim.worldId.empty();
    worldId = atOnce ? claim.worldId : (game.hasWorld() ? game.world().id : std::string());
    // One record serves all choices of a request, so they end up together in one claimed rewards
    // entry.
    FunctionData record;
    record.source = kSource;
    record.item = worldId;
    // GetWorkerAmountByProgressionVSF looks for this argument and then returns its last amount, as
    // there is no collect progress to measure.
    if (atOnce) record.args.Set("collect_immediately", ScriptValue(true));
    auto extra = [&claim](const std::string& id) {
      return std::find(claim.extraRewards.begin(), claim.extraRewards.end(), id) != claim.extraRewards.end();
    };
    for (const std::string& id : claim.freeRewards) Claim(id, extra(id), true, record, worldId);
    // Paid choices are charged one by one in list order, so an earlier one can leave too little
    // for a later one. With 10 held and two choices costing 6, the second finds 4 and is skipped,
    // unless the first reward added currency.
    for (const std::string& id : claim.paidRewards) Claim(id, extra(id), false, record, worldId);
    meta.CreateEntity()->AddClaimedIslandLevelRewards(RewardHelper::GetRewardData(&record));
    request->Destroy();
  }
  // No map request follows for these, so the claimed rewards are shown from here.
  if (atOnce) EnteredMapGameStateSystem::ShowRewards(meta);
  // Saved after the loop, so the save covers the grants, the payments and the claimed rewards
  // entries together.
  if (SaveService* save = fromServices_ ? LevelRecord::TryService(&GameServices::Save) : save_) save->SaveAll();
  GameEntity* state = game.activeGameStateEntity();
  // The level end is reported only from a state that IslandViewModel::EnterWorld marked with an
  // island, which leaves out the main world and claims made on the map.
  if (state != nullptr && state->hasIslandLevel())
    if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
      analytics->SendLevelEndEvent(worldId, "complete");
  if (!atOnce) MapGameStateExtensions::RequestMap(game, MapGameStateExtensions::TransitionOf(worldId));
}
