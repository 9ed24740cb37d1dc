/*
 * Runs the two popups that end a dungeon run, won or lost. Both fill their reward cells from the
 * hero's backpack when they open. The won popup can double the backpack's currencies, pays the
 * backpack into the meta context and loads the main world; the lost one either brings the hero
 * back in the same dungeon or goes home unpaid. The revive count in the level session links one
 * loss to the next: it decides whether a revive is free and what it costs.
 */
#include "screens/combat/dungeon/DungeonResultPopups.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <vector>

#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "core/world_ui/ContextUIExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/Dbg.h"
#include "game/combat/dungeon_skills/DungeonSkillExtensions.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "screens/panels/CenterPanel.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/UIHelper.h"

// The header's extern template lines leave other sources to link against these instances.
template class UIFrame<DungeonCompletedPopupProperties>;
template class UIPopup<DungeonCompletedPopupProperties>;
template class UIFrame<DungeonFailedPopupProperties>;
template class UIPopup<DungeonFailedPopupProperties>;

namespace {

constexpr const char* kDiamond = "diamond";
constexpr const char* kHeroPrefab = "Prefabs/Hero";
constexpr const char* kPlayerHealthBar = "Prefabs/UI/ContextUIs/PlayerHealthBar";
// Enemies this close to where the hero comes back die with the revive.
constexpr float kReviveClearRadius = 3;

GameEntity* Hero() { return Contexts::sharedInstance().game().heroEntity(); }

// Null when there is no hero or the hero has no backpack, so callers test one pointer. It points
// into the hero's own component, so a claim after a doubling reads the doubled amounts.
const BackpackComponent* Backpack() {
  const GameEntity* hero = Hero();
  return hero != nullptr && hero->hasBackpack() ? &hero->backpack() : nullptr;
}

// A copy for the analytics event, empty when the hero or the skill component is missing.
OrderedMap<std::string, int32_t> HeroSkills() {
  const GameEntity* hero = Hero();
  return hero != nullptr && hero->hasDungeonUnitSkills() ? hero->dungeonUnitSkills().skillMap
                                                         : OrderedMap<std::string, int32_t>{};
}

// The rewards a win has paid for the level, waiting to be shown.
const std::vector<MetaEntity*>& LevelRewardRecords(std::vector<MetaEntity*>& records) {
  // The caller owns the vector, so it can destroy records while walking it: the group loses
  // members then, the vector does not.
  return Contexts::sharedInstance().meta().GetGroup(MetaMatcher::ClaimedIslandLevelRewards()).GetEntities(records);
}

double SessionDuration() {
  GameContext& game = Contexts::sharedInstance().game();
  return game.hasLevelSession() ? game.levelSession().metrics.duration : 0.0;
}

// Zero without a level session, which the failed popup takes as no revive used yet, so it offers
// the free one.
int32_t RevivesSoFar() {
  GameContext& game = Contexts::sharedInstance().game();
  return game.hasLevelSession() ? game.levelSession().metrics.revive : 0;
}

// The current world's own transition, as every way back home uses.
void GoToMainWorld() {
  ConfigContext& config = Contexts::sharedInstance().config();
  const ConfigEntity* world = WorldExtensions::GetCurrentWorldConfig(config);
  HudNavigation::LoadMainWorld(world != nullptr && world->hasWorldConfig() ? world->worldConfig().transitionId : "");
}

void SendDungeonComplete(const std::string& type, const std::optional<OrderedMap<std::string, double>>& rewards) {
  if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler())
    analytics->SendDungeonCompleteEvent(type, rewards, SessionDuration(), HeroSkills());
}

}  // namespace

// Defined here because the header only declares RewardValue: destroying the unique_ptr cells needs
// the full type.
DungeonBackpackRewards::DungeonBackpackRewards() = default;
DungeonBackpackRewards::~DungeonBackpackRewards() = default;

void DungeonBackpackRewards::Rebuild(bool withLevelRewards) {
  cells_.clear();
  const BackpackComponent* backpack = Backpack();
  if (backpack == nullptr) return;
  // Splits `cells_` in two: currencies lie before this index, items from it on. `add` searches
  // only its own part, so a currency and an item with the same id stay apart.
  size_t firstItem = 0;
  // Equal entries share one cell that sums them, in the order first found.
  auto add = [this, &firstItem](const std::string& id, bool item, const RewardEntry& from) {
    const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(item ? firstItem : 0);
    const auto end = item ? cells_.end() : cells_.begin() + static_cast<std::ptrdiff_t>(firstItem);
    // An item matches on id and rarity, a currency on id alone. With 30 coins in the backpack and
    // 20 from the level, the second call finds the first cell and raises it to 50.
    const auto same = std::find_if(begin, end, [&](const std::unique_ptr<RewardValue>& cell) {
      return cell->reward.first == id && (!item || cell->reward.second->rarity == from->rarity);
    });
    if (same != end) {
      (*same)->reward.second->amount += from->amount;
      return;
    }
    // A new cell gets an entry of its own and takes over the amount, so later sums do not write
    // into the level's record.
    auto cell = std::make_unique<RewardValue>();
    cell->reward = {id, item ? RewardViewModel::FromRarity(from->rarity) : RewardViewModel::FromAmount(0)};
    cell->reward.second->amount = from->amount;
    // `end` closes the part that was searched, so a new currency goes in just before the first
    // item and the index moves up with it. The insertion can move the vector's storage, so each
    // call works out its iterators afresh.
    cells_.insert(end, std::move(cell));
    if (!item) ++firstItem;
  };
  std::vector<const RewardHelper::RewardData*> levelRewards;
  std::vector<MetaEntity*> records;
  if (withLevelRewards)
    for (const MetaEntity* record : LevelRewardRecords(records))
      levelRewards.push_back(&record->claimedIslandLevelRewards().data);
  // The order of these loops sets the order of the cells: within currencies and within items, the
  // backpack comes before the level.
  for (const auto& [id, amount] : backpack->currencies) add(id, false, RewardViewModel::FromAmount(amount));
  for (const RewardHelper::RewardData* level : levelRewards)
    for (const auto& [id, entry] : level->currencies)
      if (entry) add(id, false, entry);
  // The backpack lists items one by one with a rarity and no amount, so each counts as one: two
  // equal ones end up in a cell of 2.
  for (const auto& [id, rarity] : backpack->items) {
    RewardEntry one = RewardViewModel::FromRarity(rarity);
    one->amount = 1;
    add(id, true, one);
  }
  for (const RewardHelper::RewardData* level : levelRewards)
    for (const auto& [id, entry] : level->items)
      if (entry) add(id, true, entry);
}

// The cells stay owned here. The pointers hold only until the next Rebuild, so a Rebuild must be
// followed by a Rewards notification.
std::vector<RewardValue*> DungeonBackpackRewards::Cells() const {
  std::vector<RewardValue*> cells;
  cells.reserve(cells_.size());
  for (const auto& cell : cells_) cells.push_back(cell.get());
  return cells;
}

const engine::FieldTable<DungeonCompletedPopup>& DungeonCompletedPopup::Fields() {
  using T = DungeonCompletedPopup;
  // Built on the first call and then shared by all instances. The property names are the ones
  // OnPropertyChanged sends, so a rename has to be made in both places.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<DungeonCompletedPopupProperties>::Fields())
                                                 .Property("CurrentDungeonLevel", &T::CurrentDungeonLevel)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Property("DoubledRewards", &T::DoubledRewards)
                                                 .Method("DoubleRewards", &T::DoubleRewards)
                                                 .Method("ClaimAndGoToMain", &T::ClaimAndGoToMain);
  return table;
}

// Each value is set before its notification, so a listener that reads it back at once sees the new
// one. The two flags are reset because they allow one doubling and one claim per opening.
void DungeonCompletedPopup::OnBeforeAppear() {
  GameEntity* world = Contexts::sharedInstance().game().worldEntity();
  currentDungeonLevel_ = world != nullptr && world->hasDungeon() ? world->dungeon().level : 0;
  OnPropertyChanged("CurrentDungeonLevel");
  rewards_.Rebuild(true);
  OnPropertyChanged("Rewards");
  doubledRewards_ = false;
  claimed_ = false;
  OnPropertyChanged("DoubledRewards");
}

// Doubles the amounts in the hero's backpack itself, so the later claim pays them without having
// to know of the doubling. Items and the level's own rewards stay as they are: 30 coins carried
// and 20 from the level show as 50 before and 80 after.
void DungeonCompletedPopup::DoubleRewards() {
  GameEntity* hero = Hero();
  if (doubledRewards_ || hero == nullptr || !hero->hasBackpack()) return;
  for (auto& [id, amount] : hero->backpack().currencies) amount *= 2;
  rewards_.Rebuild(true);
  OnPropertyChanged("Rewards");
  doubledRewards_ = true;
  OnPropertyChanged("DoubledRewards");
}

void DungeonCompletedPopup::ClaimAndGoToMain() {
  // A second tap before the level is left would pay the run twice.
  if (claimed_) return;
  claimed_ = true;
  // Reports the backpack's currencies only, not the level's. Without a backpack it stays an empty
  // map, while giving up sends no map at all.
  OrderedMap<std::string, double> paid;
  if (const BackpackComponent* backpack = Backpack()) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    paid = backpack->currencies;
    for (const auto& [id, amount] : backpack->currencies)
      CurrencyExtensions::AddCurrency(meta, id, amount, CurrencyEventData{"dungeon_complete", ""});
    for (const auto& [id, rarity] : backpack->items) {
      // One unknown item costs only itself: the rest is paid and the way home stays open.
      try {
        // One call per backpack entry, so two equal items shown in one cell are still created as
        // two.
        ItemExtensions::CreateItem(meta, id, rarity, false);
      } catch (const std::exception& e) {
        Dbg::LogError(std::string("DungeonCompletedPopup: the item ") + id + " was not granted (" + e.what() + ")");
      }
    }
  }
  // The result has shown the level's rewards with the backpack: their coins,
  // held back since the win, fly to the counters now, and home does not show
  // them a second time.
  std::vector<MetaEntity*> records;
  // No AddCurrency here: the win has already paid these amounts, and adding them would pay twice.
  for (MetaEntity* record : LevelRewardRecords(records)) {
    for (const auto& [id, entry] : record->claimedIslandLevelRewards().data.currencies)
      if (entry) RewardViewModel::ReleaseFlights(*entry, gameObject()->position());
    record->Destroy();
  }
  GoToMainWorld();
  SendDungeonComplete("complete", paid);
}

const engine::FieldTable<DungeonFailedPopup>& DungeonFailedPopup::Fields() {
  using T = DungeonFailedPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<DungeonFailedPopupProperties>::Fields())
                                                 .Property("Rewards", &T::Rewards)
                                                 .Property("IsRewarded", &T::IsRewarded)
                                                 .Property<const std::string&>("ReviveCost", &T::ReviveCost)
                                                 .Method("Revive", &T::Revive)
                                                 .Method("GiveUp", &T::GiveUp);
  return table;
}

// Expects at least one revive already made, since the first is free. With a base of 50 and an
// increase of 25, one earlier revive gives 50 and three give 100. Without a combat config the
// price is 0.
double DungeonFailedPopup::GetReviveCost() {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasCombatConfig()) return 0;
  const CombatConfigComponent& combat = config.combatConfig();
  return combat.reviveCost + combat.reviveCostIncrease * (RevivesSoFar() - 1);
}

void DungeonFailedPopup::OnBeforeAppear() {
  rewards_.Rebuild();
  OnPropertyChanged("Rewards");
  gaveUp_ = false;
  // Fixed at opening: Revive goes by this flag and not by the count, so the player gets the kind
  // of revive the popup showed.
  isRewarded_ = RevivesSoFar() == 0;
  if (!isRewarded_) {
    // Worked out only for a paid revive, because at a count of 0 the formula would fall below the
    // base price.
    reviveCost_ = UIHelper::FormatCurrency(kDiamond, GetReviveCost());
    OnPropertyChanged("ReviveCost");
  }
  OnPropertyChanged("IsRewarded");
}

// Payment comes first and the world changes after it, so a revive that cannot be paid leaves the
// run as it was. Without a hero nothing is charged and the popup stays open.
void DungeonFailedPopup::Revive() {
  GameEntity* hero = Hero();
  if (hero == nullptr) {
    Dbg::LogError("DungeonFailedPopup: no hero to revive");
    return;
  }
  GameContext& game = Contexts::sharedInstance().game();
  if (!isRewarded_) {
    MetaContext& meta = Contexts::sharedInstance().meta();
    const double price = GetReviveCost();
    // With too few diamonds the shop opens and this popup is not closed, so the player can try
    // again after buying some.
    if (!CurrencyExtensions::CanAfford(meta, kDiamond, price)) {
      ShopExtensions::OpenShopPopupByCurrency("dungeon_revive", kDiamond);
      return;
    }
    CurrencyExtensions::SpendCurrency(meta, kDiamond, price, CurrencyEventData{"revive", ""});
  }

  hero->isDied(false);
  hero->ReplacePrefab(kHeroPrefab);
  // The bar may have outlived the death; a second one would stack on it.
  if (hero->hasUniqueId() && !ContextUIExtensions::HasContextUI(*hero, kPlayerHealthBar))
    ContextUIExtensions::AddContextUI(*hero, kPlayerHealthBar);
  if (hero->hasHealth()) hero->ReplaceHealth(hero->health().max, hero->health().max);
  // Serves both as the hero's return point and as the centre of the cleared circle, so the two
  // cannot drift apart.
  const engine::Vec3 origin{0, 0, 0};
  hero->ReplacePosition(origin);
  DungeonSkillExtensions::AddHeldSkills(*hero);

  using L = GameComponentsLookup;
  // The radius itself is outside: an enemy at (1, 2, 0) is about 2.24 away and is removed, one at
  // (3, 0, 0) stays.
  std::vector<GameEntity*> buffer;
  for (GameEntity* enemy : game.GetGroup(GameMatcher::AllOf({L::Enemy, L::Position})).GetEntities(buffer))
    if ((enemy->position().value - origin).Length() < kReviveClearRadius) {
      enemy->isDestroyed(true);
      enemy->isDied(true);
    }
  // The goals and the world lose their completed marks; otherwise the revived hero would stand in
  // a world already marked as over.
  for (GameEntity* goal : game.GetGroup(GameMatcher::CombatWorldGoal()).GetEntities(buffer))
    goal->isWorldGoalCompleted(false);
  if (GameEntity* world = game.worldEntity(); world != nullptr && world->hasWorldCompleted())
    world->RemoveWorldCompleted();
  // Counted after the price was taken, so this revive is charged by the old number and the next
  // loss sees the new one.
  if (game.hasLevelSession()) CountUp(game.levelSession().metrics.revive);
  Close();
}

// Only the first tap loads the main world and sends the event; the next opening clears the flag.
// The backpack is left unpaid.
void DungeonFailedPopup::GiveUp() {
  if (gaveUp_) return;
  gaveUp_ = true;
  GoToMainWorld();
  SendDungeonComplete("failed", std::nullopt);
}
