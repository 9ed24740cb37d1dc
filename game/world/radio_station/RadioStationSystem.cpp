/*
 * Treats each reward claim as an entity and pays it on one of two occasions: when it is raised, or
 * when the level state is entered. Execute tries the freshly collected claims first, then, after
 * an entry, every claim still in the group. Both routes check the world id before calling
 * ClaimRewards, and destroy the claim when that returns true. An unpaid claim simply stays in the
 * group for a later entry. Initialize must come before Execute, because it activates the
 * collectors and sets the group pointer.
 */
#include "game/world/radio_station/RadioStationSystem.h"

#include <exception>
#include <string>
#include <vector>

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/RandomUtils.h"
#include "game/world/level/LevelConstants.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/radio_station/radio_station.ecs.h"
#include "platform/entities/Collector.h"
#include "platform/entities/Group.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

RadioStationSystem::RadioStationSystem(Contexts& contexts) : contexts_(contexts) {
  GameContext& game = contexts.game();
  // Made here for the systems group to watch; they collect from Initialize on.
  claims_ = game.CreateCollector(GameMatcher::ClaimRadioStationRewards());
  // Stays inactive until Initialize, like the collector below.
  claims_->Deactivate();
  entering_ =
      game.CreateCollector(GameMatcher::AllOf(GameMatcher::OnEnteringGameState(), GameMatcher::LevelGameState()));
  entering_->Deactivate();
  // Either collector alone has to be able to wake the system, so both are listed.
  SetIdleWhenEmpty({claims_.get(), entering_.get()});
}

// Defined here because the header only forward-declares Collector, which unique_ptr needs complete
// to delete.
RadioStationSystem::~RadioStationSystem() = default;

void RadioStationSystem::Initialize() {
  GameContext& game = contexts_.game();
  claims_->Activate();
  entering_->Activate();
  pending_ = &game.GetGroup(GameMatcher::ClaimRadioStationRewards());
}

void RadioStationSystem::Execute() {
  if (claims_->count() > 0) {
    // A collected claim may have been destroyed or lost its component since, hence the first two
    // checks. ClaimRewards stands last because it pays out as a side effect.
    for (GameEntity* claim : claims_->GetCollectedEntities<GameEntity>())
      if (claim->isEnabled() && claim->isClaimRadioStationRewards() && OnMainIsland() && ClaimRewards())
        claim->Destroy();
    // Unpaid claims are dropped from the collector too; the pending group is what still remembers
    // them.
    claims_->ClearCollectedEntities();
  }
  if (entering_->count() > 0) {
    // A copy: paying destroys claims, which leave the group.
    std::vector<GameEntity*> waiting;
    // Entering the level state can also lead to another world, so the world is checked here again.
    // Each waiting claim gets its own draw.
    for (GameEntity* claim : pending_->GetEntities(waiting))
      if (OnMainIsland() && ClaimRewards()) claim->Destroy();
    entering_->ClearCollectedEntities();
  }
}

void RadioStationSystem::TearDown() {
  if (claims_) claims_->Deactivate();
  if (entering_) entering_->Deactivate();
}

bool RadioStationSystem::OnMainIsland() const {
  const GameContext& game = contexts_.game();
  return game.hasWorld() && game.world().id == LevelConstants::kMainWorld;
}

bool RadioStationSystem::ClaimRewards() {
  const ConfigContext& config = contexts_.config();
  if (!config.hasRadioStationConfig() || config.radioStationConfig().rewardList.empty()) {
    Dbg::LogError("A radio-station reward was claimed, but the RadioStationConfig lists no rewards");
    return false;
  }
  const auto& rewards = config.radioStationConfig().rewardList;
  const std::shared_ptr<AbstractVelkScriptFunction> reward = RandomUtils::RandomElement(rewards);
  FunctionData record;
  record.source = kSource;
  // A null list entry runs nothing, and the record goes on with just its source.
  if (reward) {
    try {
      reward->Execute(&record);
    } catch (const std::exception& e) {
      // It may have granted part of its reward: the claim is spent, and what
      // was granted is still shown.
      Dbg::LogError(std::string("A radio-station reward script failed: ") + e.what());
    }
  }
  const RewardHelper::RewardData data = RewardHelper::GetRewardData(&record);
  // A script that granted nothing still counts as a payment: returning true spends the claim
  // without a popup.
  if (!RewardHelper::HasAnyReward(data)) return true;
  FlyingObjectHelper::CreateFlyingObjects(data);
  // The raw term serves as the title when no localization service is available.
  std::string title = kTitleTerm;
  if (GameServices::IsInitialized() && GameServices::Localization() != nullptr)
    title = GameServices::Localization()->GetTranslation(kTitleTerm);
  UIViews::Popup::Reward.Show([&data, &title](RewardPopupProperties& properties) {
    properties.currencies = data.currencies;
    properties.items = data.items;
    properties.materials = data.materials;
    properties.autoOpen = true;
    properties.title = title;
    properties.description.clear();
  });
  return true;
}
