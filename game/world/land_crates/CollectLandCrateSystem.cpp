/*
 * Times the hero's stop beside a crate, shows the crate's offer and moves the crate elsewhere. The
 * state between frames is the CollectingLandCrate component: Execute puts it on one crate, adds to
 * its time, and drops it when the hero moves or leaves. GetContent works out the offer from the
 * orders at the moment the popup is shown, and the popup's onCollect callback later destroys the
 * crate. The marks it relies on are those of HeroNearbySystem.
 */
#include "game/world/land_crates/CollectLandCrateSystem.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/OrderedMap.h"
#include "framework/utils/RandomUtils.h"
#include "framework/utils/RndUtil.h"
#include "game/island/board/BoardGameContextExtensions.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/sea_crates/CollectSeaCrateSystem.h"
#include "game/world/land_crates/LandCratePopupProperties.h"
#include "game/world/level/WorldExtensions.h"
#include "game/world/orders/CompleteOrderSystem.h"
#include "game/world/orders/OrderExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/land_crates/land_crates.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

using Requirements = OrderExtensions::Requirements;

// Maps before the order row tops the content up, and how many it fills to.
constexpr size_t kFallbackFromMaps = 3;
constexpr size_t kFallbackToMaps = 4;
constexpr const char* kEmptyPickMaterial = "pa_raspberry";

}  // namespace

CollectLandCrateSystem::CollectLandCrateSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(
      contexts.game().GetGroup(GameMatcher::AnyOf(GameMatcher::LandCrate(), GameMatcher::CollectingLandCrate())));
}

void CollectLandCrateSystem::Initialize() {
  crates_ = &contexts_.game().GetGroup(
      GameMatcher::AllOf(GameMatcher::LandCrate(), GameMatcher::HeroNearby()).NoneOf(GameMatcher::Destroyed()));
}

void CollectLandCrateSystem::Execute() {
  if (crates_ == nullptr) Initialize();
  GameContext& game = contexts_.game();
  GameEntity* crate = game.collectingLandCrateEntity();
  if (crate == nullptr || crate->isDestroyed()) {
    // A destroyed crate that still carries the component blocks a new start; the next crate has to
    // wait until that entity no longer holds it.
    if (crate != nullptr || crates_->count() == 0) return;
    for (GameEntity* nearby : crates_->GetEntities<GameEntity>()) {
      if (!nearby->heroNearby().isHeroStopped) continue;
      nearby->AddCollectingLandCrate(0);
      // Sets the anchor for the progress bar about to be added.
      nearby->ReplaceContextUIAnchor(engine::Vec3{0, 0.6f, 0});
      ContextUIExtensions::AddContextUI(*nearby, kCollectingUI);
      // Only one crate is opened at a time.
      break;
    }
    return;
  }
  // While the offer is up nothing is timed or dropped, so the crate keeps its component until the
  // popup has closed.
  if (UIPopupShortcutBase::IsActive(kPopupId)) return;
  if (!crate->hasHeroNearby() || !crate->heroNearby().isHeroStopped) {
    ContextUIExtensions::RemoveContextUI(*crate, kCollectingUI);
    crate->RemoveCollectingLandCrate();
    return;
  }
  // The opening frame wrote 0 and returned, so time is added from the next frame on. With frames
  // of 0.25 the time reaches 1.0 after four of them and the offer comes on the fifth, as the limit
  // must be exceeded.
  const float collectTime = crate->collectingLandCrate().collectTime + engine::GetTime().deltaTime;
  crate->ReplaceCollectingLandCrate(collectTime);
  // Another popup or a tutorial holds the offer back; the time keeps growing.
  if (collectTime <= kCollectDuration || HasAnyOverlays()) return;

  std::vector<std::pair<std::string, RewardEntry>> rewarded;
  for (const auto& [id, amount] : GetContent()) rewarded.emplace_back(id, RewardViewModel::FromAmount(amount));
  // The id is copied into the callback below, which can run long after this frame's locals and the
  // crate pointer have gone.
  const std::string uid = crate->uniqueId().id;
  UIViews::Popup::LandCrate.Show([&](LandCratePopupProperties& properties) {
    properties.rewardedMaterials = rewarded;
    properties.onCollect = [uid] {
      // Found again by id: the crate may be gone by the time the advert ends.
      GameContext& context = Contexts::sharedInstance().game();
      for (GameEntity* e : context.GetGroup(GameMatcher::LandCrate()).GetEntities<GameEntity>())
        if (e->hasUniqueId() && e->uniqueId().id == uid && !e->isDestroyed()) {
          // The destroyed flag is what takes the crate out of the group Execute picks from; the
          // search stops at the first match, so one collect is sent per call.
          e->isDestroyed(true);
          CollectSeaCrateSystem::SendCrateCollect();
          return;
        }
    };
  });
  // The bar goes and the crate moves as soon as the offer is shown, whether or not it is taken.
  // The component stays on; a later frame drops it when the hero no longer stands stopped beside
  // the crate.
  ContextUIExtensions::RemoveContextUI(*crate, kCollectingUI);
  const engine::Vec2 at = BoardGameContextExtensions::GetRandomMainBoardPosition(game);
  crate->ReplacePosition(engine::Vec3{at.x, at.y, 0});
}

bool CollectLandCrateSystem::HasAnyOverlays() {
  return BoosterOverlay::IsPopupOpen() || BoosterOverlay::IsTutorialRunning();
}

CollectLandCrateSystem::Content CollectLandCrateSystem::GetContent() {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  std::vector<GameEntity*> orders;
  contexts.game().GetGroup(GameMatcher::Order()).GetEntities(orders);
  RandomUtils::Shuffle(orders);
  std::vector<Requirements> maps;
  // Walks the shuffled orders from the back; testing i before lowering it lets the unsigned index
  // end at 0 and copes with an empty list. Orders with everything in hand add no map.
  for (size_t i = orders.size(); i-- > 0;) {
    Requirements requirements = OrderExtensions::GetOrderRequirements(orders[i]->order());
    if (CompleteOrderSystem::IsAllRequirementsSatisfied(requirements)) continue;
    maps.push_back(std::move(requirements));
  }
  for (Requirements& map : maps) CollectSeaCrateSystem::SplitAllMaterials(meta, map);

  const WorldConfigComponent* world = contexts.game().hasWorld() ? WorldExtensions::GetCurrentWorld() : nullptr;
  // Four or more open maps are left as they are; with two, two more are made to reach four.
  // Without a current world or its orderFunc nothing is added, so the content can be empty.
  if (maps.size() <= kFallbackFromMaps && world != nullptr && world->orderFunc) {
    const OrderLevelData row = WorldExtensions::GetOrderLevelData(*world, nullptr);
    // Leans towards the smaller requirement and cuts off the fraction: 4 and 8 give 3 + 2 = 5,
    // while 3 and 6 give 2.25 + 1.5 = 3.75 and so 3.
    const auto amount =
        static_cast<int32_t>(0.75f * static_cast<float>(row.orderMinReq) + 0.25f * static_cast<float>(row.orderMaxReq));
    std::vector<std::string> materials = CollectSeaCrateSystem::UnlockedMaterials(meta);
    while (maps.size() < kFallbackToMaps) {
      Requirements map;
      // Each map gets two picks. The sum matters when both land on one key: with no materials to
      // draw from, an amount of 5 becomes 10 of the fallback material.
      for (int pick = 0; pick < 2; ++pick)
        map[materials.empty() ? std::string(kEmptyPickMaterial) : RndUtil::RandomPop(materials)] += amount;
      maps.push_back(std::move(map));
    }
  }

  Content content;
  // Maps are laid end to end without merging, so one id can appear in several pairs.
  for (const Requirements& map : maps)
    for (const auto& [id, amount] : map) content.emplace_back(id, static_cast<double>(amount));
  return content;
}
