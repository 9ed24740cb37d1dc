/*
 * Runs the collecting of a premium sea crate as a small state machine held on the crate itself.
 * With no crate being collected, Execute marks a nearby one where the hero has stopped and shows
 * its widget. Later runs add up the time, cancel if the hero leaves or moves, and finally open the
 * crate and flag it destroyed. OpenCrate runs a random script of the pool and shows what it
 * granted.
 */
#include "game/island/premium_sea/CollectPremiumSeaCrateSystem.h"

#include "core/rewards/RewardHelper.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Json.h"
#include "framework/utils/RandomUtils.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

void SendCrateCollect() {
  if (GameServices::IsInitialized() && GameServices::AnalyticsHandler() != nullptr)
    GameServices::AnalyticsHandler()->SendCrateCollectEvent();
}

void OpenCrate(const PremiumSeaConfigComponent& config) {
  if (config.seaCrateContentsPool.empty()) return;
  const auto& content = RandomUtils::Element(config.seaCrateContentsPool);
  if (!content) return;
  // The script gets this data object to run with, and the rewards are then read back from the same
  // object, so the order of the two calls matters.
  FunctionData data;
  data.source = CollectPremiumSeaCrateSystem::kSource;
  content->Execute(&data);
  const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&data);
  // A script that grants nothing shows no popup, yet the caller still removes the crate.
  if (!RewardHelper::HasAnyReward(rewards)) return;
  FlyingObjectHelper::CreateFlyingObjects(rewards);
  UIViews::Popup::Reward.Show([&rewards](RewardPopupProperties& properties) {
    properties.currencies = rewards.currencies;
    properties.items = rewards.items;
    properties.materials = rewards.materials;
    properties.autoOpen = true;
    properties.title.clear();
    properties.description.clear();
  });
}

}  // namespace

CollectPremiumSeaCrateSystem::CollectPremiumSeaCrateSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::PremiumSeaCrate()));
}

void CollectPremiumSeaCrateSystem::Initialize() {
  crates_ = &contexts_.game().GetGroup(
      GameMatcher::AllOf(GameMatcher::PremiumSeaCrate(), GameMatcher::HeroNearby()).NoneOf(GameMatcher::Destroyed()));
}

void CollectPremiumSeaCrateSystem::Execute() {
  // Covers a run that comes before Initialize, as the group pointer starts out null.
  if (crates_ == nullptr) Initialize();
  GameContext& game = contexts_.game();
  GameEntity* crate = game.collectingSeaCrateEntity();
  if (crate == nullptr || crate->isDestroyed() || !crate->isPremiumSeaCrate()) {
    // A marked entity that is destroyed or is not a premium crate blocks a new start until its
    // mark is gone, so two crates are not collected at once.
    if (crate != nullptr || crates_->count() == 0) return;
    for (GameEntity* nearby : crates_->GetEntities<GameEntity>()) {
      if (!nearby->heroNearby().isHeroStopped) continue;
      nearby->AddCollectingSeaCrate(0);
      nearby->ReplaceContextUIAnchor(engine::Vec3{0, 0.6f, 0});
      ContextUIExtensions::AddContextUI(*nearby, kCollectingUI);
      // Only one object holds the hero's nearby mark at a time.
      break;
    }
    return;
  }
  // An open booster popup pauses the collecting: the time reached is kept and the hero's position
  // is not checked.
  if (BoosterOverlay::IsPopupOpen()) return;
  // Leaving or moving drops the mark along with its time, so the next attempt starts again from 0.
  if (!crate->hasHeroNearby() || !crate->heroNearby().isHeroStopped) {
    ContextUIExtensions::RemoveContextUI(*crate, kCollectingUI);
    crate->RemoveCollectingSeaCrate();
    return;
  }
  const float collectTime = crate->collectingSeaCrate().collectTime + engine::GetTime().deltaTime;
  crate->ReplaceCollectingSeaCrate(collectTime);
  // The comparison lets exactly 1.0 second wait for one more run; the crate opens once the total
  // is above it.
  if (collectTime <= kCollectDuration) return;
  if (contexts_.config().hasPremiumSeaConfig()) OpenCrate(contexts_.config().premiumSeaConfig());
  ContextUIExtensions::RemoveContextUI(*crate, kCollectingUI);
  // The group excludes destroyed entities, so this crate can't be picked as a nearby one again.
  crate->isDestroyed(true);
  SendCrateCollect();
}
