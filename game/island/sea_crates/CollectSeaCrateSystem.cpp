/*
 * Runs the opening of a sea crate, from the hero stopping beside it to the popup with its content.
 * Execute works as a small state machine around the one entity that carries CollectingSeaCrate:
 * with none it picks a crate, with one it adds up time or cancels, and once the time is reached it
 * pays out and marks the crate destroyed. GetContent builds the payout from open orders, with
 * random unlocked materials as a fallback. The first half is stored in the warehouse here, while
 * the second is just handed to the popup.
 */
#include "game/island/sea_crates/CollectSeaCrateSystem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/Json.h"
#include "framework/utils/RandomUtils.h"
#include "framework/utils/RndUtil.h"
#include "game/island/sea_crates/SeaCratePopupProperties.h"
#include "game/island/warehouse/WarehouseExtensions.h"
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
#include "generated/core/world_ui/world_ui.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/sea_crates/sea_crates.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

using Requirements = OrderExtensions::Requirements;

// The two halves of a crate's content: the part given at once and the part offered in the popup.
constexpr size_t kMaps = 2;
constexpr int kMaxAllMaterialKinds = 10;
// Stands in for a pick when no unlocked material is left to draw.
constexpr const char* kEmptyPickMaterial = "pa_raspberry";

CollectSeaCrateSystem::Materials Pairs(const Requirements& map) {
  CollectSeaCrateSystem::Materials pairs;
  for (const auto& [id, amount] : map) pairs.emplace_back(id, static_cast<double>(amount));
  return pairs;
}

}  // namespace

CollectSeaCrateSystem::CollectSeaCrateSystem(Contexts& contexts) : contexts_(contexts) {
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::SeaCrate()));
}

void CollectSeaCrateSystem::Initialize() {
  crates_ = &contexts_.game().GetGroup(
      GameMatcher::AllOf(GameMatcher::SeaCrate(), GameMatcher::HeroNearby()).NoneOf(GameMatcher::Destroyed()));
}

void CollectSeaCrateSystem::Execute() {
  // Covers an Execute that comes before Initialize.
  if (crates_ == nullptr) Initialize();
  GameEntity* crate = contexts_.game().collectingSeaCrateEntity();
  if (crate == nullptr || crate->isDestroyed() || !crate->isSeaCrate()) {
    // A premium crate is being opened, or a collected one waits for removal.
    if (crate != nullptr || crates_->count() == 0) return;
    for (GameEntity* nearby : crates_->GetEntities<GameEntity>()) {
      if (!nearby->heroNearby().isHeroStopped) continue;
      // Marks the crate as the one being collected; later frames find it through this component,
      // and its presence keeps a second crate from starting.
      nearby->AddCollectingSeaCrate(0);
      nearby->ReplaceContextUIAnchor(engine::Vec3{0, kAnchorHeight, 0});
      ContextUIExtensions::AddContextUI(*nearby, kCollectingUI);
      break;
    }
    return;
  }
  // Progress is held, neither growing nor cancelled, while the popup is open.
  if (UIPopupShortcutBase::IsActive(kPopupId)) return;
  // Moving or leaving drops the progress with the component, so the next attempt starts from 0.
  if (!crate->hasHeroNearby() || !crate->heroNearby().isHeroStopped) {
    ContextUIExtensions::RemoveContextUI(*crate, kCollectingUI);
    crate->RemoveCollectingSeaCrate();
    return;
  }
  const float collectTime = crate->collectingSeaCrate().collectTime + engine::GetTime().deltaTime;
  crate->ReplaceCollectingSeaCrate(collectTime);
  // The limit itself is not enough: at exactly 1.0 second the crate waits for one more frame.
  if (collectTime <= kCollectDuration) return;

  const Content content = GetContent();
  MetaContext& meta = contexts_.meta();
  std::vector<std::pair<std::string, RewardEntry>> materials, rewarded;
  for (const auto& [id, amount] : content.materials) {
    WarehouseExtensions::AddToWarehouse(meta, id, CheckedCast<int32_t>(amount));
    materials.emplace_back(id, RewardViewModel::FromAmount(amount));
  }
  // These amounts are only shown as an offer; nothing is added to the warehouse for them here.
  for (const auto& [id, amount] : content.rewarded) rewarded.emplace_back(id, RewardViewModel::FromAmount(amount));
  UIViews::Popup::SeaCrate.Show([&](SeaCratePopupProperties& properties) {
    properties.materials = materials;
    properties.rewardedMaterials = rewarded;
  });
  ContextUIExtensions::RemoveContextUI(*crate, kCollectingUI);
  // The collecting component stays on, so the check at the top of Execute blocks other crates
  // until this one is removed.
  crate->isDestroyed(true);
  SendCrateCollect();
}

CollectSeaCrateSystem::Content CollectSeaCrateSystem::GetContent() {
  Contexts& contexts = Contexts::sharedInstance();
  MetaContext& meta = contexts.meta();
  std::vector<GameEntity*> orders;
  contexts.game().GetGroup(GameMatcher::Order()).GetEntities(orders);
  RandomUtils::Shuffle(orders);
  std::vector<Requirements> maps;
  // Walks from the last index down to 0; testing before the decrement keeps the unsigned index
  // from wrapping. The shuffle above makes the choice of orders random.
  for (size_t i = orders.size(); i-- > 0;) {
    Requirements requirements = OrderExtensions::GetOrderRequirements(orders[i]->order());
    // Tested on the full amounts, before a last blocker is cut down.
    if (CompleteOrderSystem::IsAllRequirementsSatisfied(requirements)) continue;
    if (orders[i]->hasBlockerOrder() && orders[i]->blockerOrder().lastOrder)
      for (auto& [id, amount] : requirements) amount = static_cast<int32_t>(static_cast<float>(amount) * 0.1f);
    maps.push_back(std::move(requirements));
  }
  for (Requirements& map : maps) SplitAllMaterials(meta, map);

  const WorldConfigComponent* world = contexts.game().hasWorld() ? WorldExtensions::GetCurrentWorld() : nullptr;
  // With two or more lacking orders no top-up is needed. Otherwise the world's order row sets the
  // amount for each pick.
  if (maps.size() <= 1 && world != nullptr && world->orderFunc) {
    const OrderLevelData row = WorldExtensions::GetOrderLevelData(*world, nullptr);
    // Weighted towards the minimum: a range of 10 to 30 gives 7.5 + 7.5 = 15.
    const auto amount =
        static_cast<int32_t>(0.75f * static_cast<float>(row.orderMinReq) + 0.25f * static_cast<float>(row.orderMaxReq));
    std::vector<std::string> unlocked = UnlockedMaterials(meta);
    // A lacking order's map stays first, and generated maps are appended until there are two.
    while (maps.size() < kMaps) {
      Requirements map;
      for (int pick = 0; pick < 2; ++pick)
        map[unlocked.empty() ? std::string(kEmptyPickMaterial) : RndUtil::RandomPop(unlocked)] += amount;
      maps.push_back(std::move(map));
    }
  }

  Content content;
  // Either half stays empty when there is no map for it.
  if (!maps.empty()) content.materials = Pairs(maps[0]);
  if (maps.size() > 1) content.rewarded = Pairs(maps[1]);
  return content;
}

std::vector<std::string> CollectSeaCrateSystem::UnlockedMaterials(MetaContext& meta) {
  std::vector<std::string> ids;
  for (MetaEntity* plant :
       meta.GetGroup(MetaMatcher::AllOf(MetaMatcher::Plant(), MetaMatcher::UniqueId()).NoneOf(MetaMatcher::Locked()))
           .GetEntities<MetaEntity>())
    ids.push_back(plant->uniqueId().id);
  return ids;
}

void CollectSeaCrateSystem::SplitAllMaterials(MetaContext& meta, OrderedMap<std::string, int32_t>& map) {
  const auto found = map.find(OrderExtensions::kAllMaterials);
  if (found == map.end()) return;
  // Saved first, because the erase invalidates the iterator.
  const int32_t total = found->second;
  map.erase(OrderExtensions::kAllMaterials);
  std::vector<std::string> materials = UnlockedMaterials(meta);
  // Capping by the total keeps each share at 1 or more: a total of 3 with 12 unlocked gives three
  // kinds 1 each, while 40 with 12 unlocked gives ten kinds 4 each.
  const int32_t n = std::min<int32_t>({total, kMaxAllMaterialKinds, static_cast<int32_t>(materials.size())});
  // Stops before a division by zero or a draw from an empty list.
  if (n < 1) return;
  // Added on top, since the order may already ask for the same material by name.
  for (int32_t i = 0; i < n; ++i) map[RndUtil::RandomPop(materials)] += total / n;
}

void CollectSeaCrateSystem::SendCrateCollect() {
  if (GameServices::IsInitialized() && GameServices::AnalyticsHandler() != nullptr)
    GameServices::AnalyticsHandler()->SendCrateCollectEvent();
}
