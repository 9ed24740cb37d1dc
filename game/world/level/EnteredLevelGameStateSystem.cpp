/*
 * Runs what a player meets on entering a level: it ends tutorial flows that are stuck, resumes
 * kept camp rewards and pushes popups and callbacks onto the default action queue. Execute calls
 * the helpers in a fixed order, which is also the order of the queue, and each helper tests its
 * own conditions. Services come from a lookup on each entry or from the second constructor, and
 * any may be null. Flags and offered chain steps hold back repeats while this system lives; dates
 * in the player's stats space offers out over time.
 */
#include "game/world/level/EnteredLevelGameStateSystem.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/PopupActions.h"
#include "core/action_queue/WaitActions.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IUserService.h"
#include "game/combat/items/GetGearUpOfferRarityVSF.h"
#include "game/combat/items/ItemExtensions.h"
#include "game/events/in_game_events/InGameEventEndPopupProperties.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/map/map/EnteredMapGameStateSystem.h"
#include "game/shop/chain_offers/ChainOffersPopupProperties.h"
#include "game/shop/daily_rewards/DailyRewardExtensions.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/LevelConstants.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/production/production.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/drone/drone.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/services/engagement/invites/invites.ecs.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "services/engagement/invites/IInviteService.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"

namespace {

constexpr double kDay = 86400;
constexpr const char* kSpawnTimeProduct = "dv_iap_boosted_spawn_time";
constexpr const char* kDiscountedSpawnTimeProduct = "dv_iap_boosted_spawn_time_2_discounted";

using Services = EnteredLevelGameStateSystem::Services;

// Fractional, and negative when `earlier` lies ahead. 36 hours give 1.5, so a test for 3 days
// means 72 full hours, not three calendar days.
double DaysSince(DateTime now, DateTime earlier) { return now.SecondsSince(earlier) / kDay; }

bool IsTutorialRunning(const TutorialService* tutorial) { return tutorial != nullptr && tutorial->IsTutorialActive(); }

// False without a tutorial service, so a caller may dereference the service once this is true.
bool IsRunning(const TutorialService* tutorial, const char* flowId) {
  return tutorial != nullptr && tutorial->CurrentFlowId() == flowId;
}

// Completion is recorded before the flow is cleared, so it counts as done and not just dropped.
void EndFlow(TutorialService& tutorial, const std::string& flowId) {
  tutorial.SetFlowCompleted(flowId);
  tutorial.ClearCurrentFlow();
}

// Pushed onto the default queue; a cancellable one is skipped at its turn
// during a tutorial, off the main island or over another popup.
template <class T>
void Queue(const Services& services, UIPopupShortcut<T>& popup, bool cancellable,
           std::type_identity_t<std::function<void(T&)>> update = {}) {
  // Without an action queue the popup is left out, and the caller goes on as usual.
  if (services.actionQueue == nullptr) return;
  services.actionQueue->DefaultQueue().Push(
      std::make_unique<ShowPopupAction>(popup, std::move(update), cancellable, cancellable));
}

// The callback returns true when the queue may move on; false keeps it waiting at this step.
void QueueCallback(const Services& services, std::function<bool()> callback) {
  if (services.actionQueue == nullptr) return;
  services.actionQueue->DefaultQueue().Push(std::make_unique<CallbackAction>(std::move(callback)));
}

// Without a slot index any slot of that id counts. Execute asks that way for pets, while
// EndStuckFlows asks for slot 0.
bool IsEquipped(MetaContext& meta, const std::string& slotId, std::optional<int32_t> slotIndex) {
  for (MetaEntity* item : meta.GetGroup(MetaMatcher::EquippedItem()).GetEntities<MetaEntity>()) {
    const EquippedItemComponent& slot = item->equippedItem();
    if (slot.slotId == slotId && (!slotIndex || slot.slotIndex == *slotIndex)) return true;
  }
  return false;
}

// A fee with no currency asks for nothing, as an entry charges only a named currency.
bool CanPayEntrance(MetaContext& meta, const MetaEntity& event, bool freeOnly) {
  const auto fee = InGameEventExtensions::GetEntranceFee(event);
  if (!fee || fee->first.empty()) return true;
  // With `freeOnly` a fee in a named currency fails even if the player could pay it.
  return !freeOnly && CurrencyExtensions::CanAfford(meta, fee->first, fee->second);
}

// Picks the offer from the highest rarity's index on the "Weapon" scale: below Epic gives 1, from
// Epic to below Legendary gives 2, the rest 3. The stored day is what ShowDungeonReturn tests to
// keep this to once a day.
void ShowGearUpOffer(MetaContext& meta, DateTime now) {
  const int32_t index = ItemExtensions::GetRarityIndex(GetGearUpOfferRarityVSF::GetHighestRarity(), "Weapon");
  int32_t offer = 3;
  if (index < ItemExtensions::GetRarityIndex(ItemRarity::Epic, "Weapon"))
    offer = 1;
  else if (index < ItemExtensions::GetRarityIndex(ItemRarity::Legendary, "Weapon"))
    offer = 2;
  GetGearUpOfferRarityVSF::Show(offer);
  meta.stats().data.lastGearUpOfferDate = now.DatePart();
}

// No user service means no install time, which QueueSpawnTimeOffer takes as not yet due.
std::optional<DateTime> InstallTimeFromServices() {
  IUserService* user = LevelRecord::TryService(&AppServices::UserService);
  if (user == nullptr) return std::nullopt;
  return user->GetInstallTime();
}

}  // namespace

EnteredLevelGameStateSystem::EnteredLevelGameStateSystem(Contexts& contexts)
    : EnteredLevelGameStateSystem(contexts, Services{}) {
  // Set after the delegated constructor, which has just made it false. From here on Current
  // ignores the empty services_ and looks them up.
  fromServices_ = true;
}

EnteredLevelGameStateSystem::EnteredLevelGameStateSystem(Contexts& contexts, Services services)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::LevelGameState(), GameMatcher::OnEnteredGameState()))),
      contexts_(contexts),
      services_(std::move(services)),
      fromServices_(false) {}

// The state may have moved on between collection and this run, so both flags are tested again.
bool EnteredLevelGameStateSystem::Filter(GameEntity& entity) {
  return entity.isLevelGameState() && entity.isOnEnteredGameState();
}

// Looked up on each entry and not kept, so a service that appears or goes away after construction
// is handled. Services given to the constructor are returned as they are.
EnteredLevelGameStateSystem::Services EnteredLevelGameStateSystem::Current() const {
  if (!fromServices_) return services_;
  Services services;
  services.actionQueue = LevelRecord::TryService(&GameServices::ActionQueue);
  services.tutorial = LevelRecord::TryService(&GameServices::Tutorial);
  services.invite = LevelRecord::TryService(&GameServices::Invite);
  services.analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler);
  services.installTime = InstallTimeFromServices;
  return services;
}

void EnteredLevelGameStateSystem::Execute(std::span<GameEntity* const>) {
  const Services services = Current();
  TutorialService* tutorial = services.tutorial;
  MetaContext& meta = contexts_.meta();
  GameContext& game = contexts_.game();
  const bool mainWorld = game.hasWorld() && game.world().id == LevelConstants::kMainWorld;
  // The player level must exist by now; it is read without a test.
  const int32_t level = meta.playerLevel().currentLevel;

  // Raised first, so listeners run before any flow is ended or popup queued.
  OnEnteredLevel.Raise(this);
  // Loaded before EndStuckFlows, so a flow brought back by the checkpoint is tested for being
  // stuck in the same entry.
  if (tutorial != nullptr && !tutorial->IsTutorialActive()) tutorial->LoadCheckpoint();
  EndStuckFlows(services);
  // Asked again at each step and not stored, because EndStuckFlows may just have ended the flow.
  if (!IsTutorialRunning(tutorial)) {
    EnteredMapGameStateSystem::ShowRewards(meta);
    ShowDungeonReturn(services);
  }
  // Not cancellable, so a tutorial or another popup at its turn does not make the queue skip it.
  if (!IsTutorialRunning(tutorial) && mainWorld && DailyRewardExtensions::HasUnclaimedDailyReward(meta))
    Queue(services, UIViews::Popup::DailyReward, false);
  // Wider than the pets test in EndStuckFlows: a level below 13 or a pet in any slot is enough. It
  // stands after the reward steps, which therefore still treat the flow as running.
  if (IsRunning(tutorial, "pets") && (level < 13 || IsEquipped(meta, "Pet", std::nullopt))) EndFlow(*tutorial, "pets");

  // One moment serves the time tests of this whole entry, so they cannot disagree with each other.
  const DateTime now = LevelRecord::UtcNow();
  if (!showedBoostPopup && !IsTutorialRunning(tutorial) && mainWorld && level > 9) QueueSpawnTimeOffer(services, now);
  // Queued and not sent at once, so the event goes out after the popups pushed before it.
  QueueCallback(services, [] {
    TutorialEvents::GameStarted.SendEvent();
    return true;
  });
  // Played directly, without waiting for the queue.
  PlayCampRewards();
  if (mainWorld) QueueEndedEvents(services);
  const ConfigContext& config = contexts_.config();
  // The config is tested before its unlock level is read. The flag limits the popup to once in
  // this system's life.
  if (!showedDronePopup && mainWorld && config.hasDroneNPCConfig() && level >= config.droneNPCConfig().unlockLevel &&
      !game.hasDroneNPCCooldown()) {
    Queue(services, UIViews::Popup::Drone, true);
    showedDronePopup = true;
  }
  if (mainWorld) QueueInvite(services, now);
  if (mainWorld) QueueStartedEvents(services);
  if (mainWorld) QueueChainOffers(services, now);
  if (game.hasInGameEventWorld() && services.analytics != nullptr) {
    const std::string& eventId = game.inGameEventWorld().eventId;
    MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, eventId);
    if (event != nullptr && event->hasLiveInGameEvent())
      services.analytics->SendEventFunnelEvent(eventId, "success", event->liveInGameEvent().endDate.SecondsSince(now));
  }
  TutorialEvents::GameStateChanged.SendEvent(
      {GameStateChangedTutorialEventData::State::World, GameStateChangedTutorialEventData::Status::Entered});
  // Written at the end, so the steps run directly above still find the date of the previous
  // change.
  meta.stats().data.lastWorldChangeDate = LevelRecord::UtcNow();
}

// Ends a running flow whose condition no longer fits the player's state, so the popups that wait
// for tutorials are not held back by it. Each test asks for the current flow again.
void EnteredLevelGameStateSystem::EndStuckFlows(const Services& services) {
  TutorialService* tutorial = services.tutorial;
  if (tutorial == nullptr || !tutorial->IsTutorialActive()) return;
  MetaContext& meta = contexts_.meta();
  const ConfigContext& config = contexts_.config();
  if (IsRunning(tutorial, "camp_upgrade")) {
    const int32_t index = meta.hasMapProgression() ? meta.mapProgression().currentIndex : 0;
    const double points = meta.hasMapProgression() ? meta.mapProgression().progression : 0;
    const size_t levels = config.hasMapProgressionConfig() ? config.mapProgressionConfig().levels.size() : 0;
    // With 5 levels, index 4 is the last, as 4 + 1 reaches 5. A negative index or a missing config
    // also counts as last, which keeps the lookup below within range.
    const bool last = index < 0 || static_cast<size_t>(index) + 1 >= levels;
    if (last || points < config.mapProgressionConfig().levels[static_cast<size_t>(index)].requirement)
      EndFlow(*tutorial, "camp_upgrade");
  }
  if (IsRunning(tutorial, "production_intro") && config.hasProductionConfig() &&
      meta.playerLevel().currentLevel < config.productionConfig().unlockLevel)
    EndFlow(*tutorial, "production_intro");
  for (const char* flow : {"mounts", "pets"}) {
    // Something already equipped in slot 0 means the flow has nothing left to teach.
    if (!IsRunning(tutorial, flow) || !IsEquipped(meta, flow == std::string("mounts") ? "Mount" : "Pet", 0)) continue;
    EndFlow(*tutorial, flow);
    // A checkpoint on the same flow is dropped too, or LoadCheckpoint could bring the finished
    // flow back on a later entry.
    if (tutorial->CurrentCheckpoint().flowId == flow) tutorial->SetCheckpoint(std::nullopt, std::nullopt);
  }
  // Ended on entry whatever the player's state.
  if (IsRunning(tutorial, "production_upgrade")) EndFlow(*tutorial, "production_upgrade");
}

// Uses up the markers left by a dungeon run and queues the dungeon popup, followed after a hard
// run by a gear-up offer. A run is hard when it failed or took a revive; only the last marker
// counts.
void EnteredLevelGameStateSystem::ShowDungeonReturn(const Services& services) {
  MetaContext& meta = contexts_.meta();
  std::vector<MetaEntity*> returns;
  meta.GetGroup(MetaMatcher::BackFromDungeon()).GetEntities(returns);
  if (returns.empty()) return;
  const BackFromDungeonComponent& last = returns.back()->backFromDungeon();
  const bool hardRun = last.isFailed || last.numOfRevives > 0;
  // `last` refers into one of these entities, so hardRun has to be worked out first. The markers
  // go even if no popup follows, so a return is not handled twice.
  for (MetaEntity* back : returns) back->Destroy();
  if (services.tutorial != nullptr && !services.tutorial->IsFlowCompleted("workers")) return;
  TutorialService* tutorial = services.tutorial;
  // Runs at its turn in the queue, after this method has returned, so it captures copies and
  // fetches the contexts anew. A tutorial may have begun meanwhile, hence the second test.
  QueueCallback(services, [tutorial, hardRun] {
    if (IsTutorialRunning(tutorial)) return true;
    UIViews::Popup::DungeonStart.Show();
    MetaContext& player = Contexts::sharedInstance().meta();
    const DateTime now = LevelRecord::UtcNow();
    // Needs a dungeon level of at least 2 and no gear-up offer earlier on the same day.
    if (hardRun && player.hasDungeonProgression() && player.dungeonProgression().currentLevel > 1 &&
        !player.stats().data.lastGearUpOfferDate.IsSameDay(now))
      ShowGearUpOffer(player, now);
    return true;
  });
}

// Has two stages. A player without the boost gets the offer from 3 days after install. One at
// boost index 0 gets the discounted product, at least 5 days after the last offer or, if there was
// none, after the first listed purchase. At any other index nothing is offered.
void EnteredLevelGameStateSystem::QueueSpawnTimeOffer(const Services& services, DateTime now) {
  MetaContext& meta = contexts_.meta();
  StatsData& stats = meta.stats().data;
  if (!meta.hasBoostedSpawnTime()) {
    const std::optional<DateTime> installed = services.installTime ? services.installTime() : std::nullopt;
    if (installed && DaysSince(now, *installed) >= 3) {
      Queue(services, UIViews::Popup::BoostedSpawnTime, false);
      showedBoostPopup = true;
    }
    return;
  }
  if (meta.boostedSpawnTime().index != 0) return;
  std::optional<DateTime> reference = stats.lastBoostedTimeOfferDate;
  // The purchase date loses its time of day: one bought at 18:00 on day 1 counts from that
  // midnight, so the offer is due from the start of day 6.
  if (!reference && meta.hasPurchasedProducts()) {
    const auto& products = meta.purchasedProducts().products;
    const auto bought = products.find(kSpawnTimeProduct);
    if (bought != products.end() && !bought->second.lastPurchases.empty())
      reference = bought->second.lastPurchases.front().DatePart();
  }
  // With neither an earlier offer nor a purchase on record there is no wait.
  if (reference && DaysSince(now, *reference) < 5) return;
  // Created only when absent, so two entities never share this unique id.
  if (ContextsExtensions::GetEntityWithUniqueId(meta, kDiscountedSpawnTimeProduct) == nullptr) {
    MetaEntity* product = meta.CreateEntity();
    product->AddUniqueId(kDiscountedSpawnTimeProduct);
    product->isShopProduct(true);
    // The offer waits until the shop has made the product a timed one.
    QueueCallback(services, [] {
      MetaEntity* offer =
          ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), kDiscountedSpawnTimeProduct);
      // A product that has gone also lets the queue move on; otherwise this step would block it
      // for good.
      return offer == nullptr || offer->hasTimedShopProduct();
    });
    Queue(services, UIViews::Popup::BoostedSpawnTime, false);
  }
  stats.lastBoostedTimeOfferDate = now;
  showedBoostPopup = true;
}

// Resumes the flights kept in the camp records, currencies first and then items. The records are
// destroyed even when there is no flight module, so they do not pile up over entries.
void EnteredLevelGameStateSystem::PlayCampRewards() {
  MetaContext& meta = contexts_.meta();
  std::vector<MetaEntity*> camps;
  meta.GetGroup(MetaMatcher::CampRewards()).GetEntities(camps);
  FlyingObjectModule* flights =
      UIManager::GetInstance() != nullptr ? UIManager::GetModule<FlyingObjectModule>() : nullptr;
  for (MetaEntity* camp : camps) {
    if (flights != nullptr) {
      const CampRewardsComponent& rewards = camp->campRewards();
      for (const auto& [id, reward] : rewards.currencies)
        for (const auto& flight : reward.flyingObjects)
          if (flight) flights->ResumeFlyingObject(flight);
      for (const auto& [id, reward] : rewards.items)
        for (const auto& flight : reward.flyingObjects)
          if (flight) flights->ResumeFlyingObject(flight);
    }
    camp->Destroy();
  }
}

void EnteredLevelGameStateSystem::QueueEndedEvents(const Services& services) {
  for (MetaEntity* event : contexts_.meta().GetGroup(MetaMatcher::InGameEventStatus()).GetEntities<MetaEntity>()) {
    if (!event->hasUniqueId() || event->inGameEventStatus().value != InGameEventStatusComponent_Status::Ended) continue;
    const ConfigEntity* config = ConfigManager::GetConfig(event->uniqueId().id);
    if (config == nullptr || !config->hasInGameEventConfig()) continue;
    const std::string& worldId = config->inGameEventConfig().worldId;
    const ConfigEntity* world = worldId.empty() ? nullptr : ConfigManager::GetConfig(worldId);
    // Only an ended event whose config names a world with its own config gets the end popup.
    if (world == nullptr || !world->hasWorldConfig()) continue;
    // Copied because the popup is filled in later, when the event entity may no longer exist.
    const std::string id = event->uniqueId().id;
    Queue(services, UIViews::Popup::IngameEventEnd, true,
          [id](InGameEventEndPopupProperties& properties) { properties.eventId = id; });
  }
}

void EnteredLevelGameStateSystem::QueueInvite(const Services& services, DateTime now) {
  const ConfigContext& config = contexts_.config();
  MetaContext& meta = contexts_.meta();
  if (!config.hasInviteRewardConfig()) return;
  const InviteRewardConfigComponent& invites = config.inviteRewardConfig();
  const int32_t level = meta.playerLevel().currentLevel;
  if (level < invites.unlockLevel) return;
  StatsData& stats = meta.stats().data;
  const int64_t count = services.invite != nullptr ? services.invite->TotalInviteCount() : 0;
  const bool changed = count != stats.lastInvitePopupCount;
  // Stored on each pass, whether or not a popup follows, so one change counts once: going from 2
  // to 3 invites queues the popup, and the next entry with 3 does not.
  stats.lastInvitePopupCount = count;
  // A popup that has never been shown by date counts as due.
  const bool due = !stats.lastInvitePopupDate || DaysSince(now, *stats.lastInvitePopupDate) >= 3;
  // The timed popup goes first and is the only one to move the date; a popup for a changed count
  // does not restart the 3 days.
  if (due && stats.showedInvitePopupAfterLevelUp && level >= invites.autoShowLevel) {
    stats.lastInvitePopupDate = now;
    Queue(services, UIViews::Popup::Invite, true);
  } else if (changed) {
    Queue(services, UIViews::Popup::Invite, true);
  }
}

void EnteredLevelGameStateSystem::QueueStartedEvents(const Services& services) {
  MetaContext& meta = contexts_.meta();
  // Null unless the event exists and is in its started state, so the callers need just one test.
  auto started = [&meta](const char* id) -> MetaEntity* {
    MetaEntity* event = ContextsExtensions::GetEntityWithUniqueId(meta, id);
    const bool running = event != nullptr && event->hasInGameEventStatus() &&
                         event->inGameEventStatus().value == InGameEventStatusComponent_Status::Started;
    return running ? event : nullptr;
  };
  if (MetaEntity* mine = started("dv_treasure_mine_event"); mine != nullptr && CanPayEntrance(meta, *mine, false))
    Queue(services, UIViews::Popup::TreasureMineEnter, true);
  // Opened only when entry costs nothing, unlike the two events that also accept an affordable
  // fee.
  if (MetaEntity* plinko = started("dv_plinko_event"); plinko != nullptr && CanPayEntrance(meta, *plinko, true))
    Queue(services, UIViews::Popup::PlinkoEvent, true);
  if (started("dv_dungeon_event") != nullptr) {
    // A free ticket or one owned ticket is enough; without a progression entity only the owned
    // ticket counts.
    const MetaEntity* progress = meta.dungeonProgressionEntity();
    const bool free = progress != nullptr && progress->hasDungeonTicket() && progress->dungeonTicket().hasFree;
    if (free || CurrencyExtensions::CanAfford(meta, "dungeon_ticket", 1))
      Queue(services, UIViews::Popup::DungeonEventRewards, true);
  }
  if (started("dv_road_board_event") != nullptr && CurrencyExtensions::CanAfford(meta, "road_board_dice", 1))
    Queue(services, UIViews::Popup::RoadBoardEvent, true);
  if (MetaEntity* dungeon = started("dv_darkest_dungeon_event");
      dungeon != nullptr && CanPayEntrance(meta, *dungeon, false))
    Queue(services, UIViews::Popup::DarkestDungeonEvent, true);
}

void EnteredLevelGameStateSystem::QueueChainOffers(const Services& services, DateTime now) {
  for (MetaEntity* offer : contexts_.meta().GetGroup(MetaMatcher::ChainOffers()).GetEntities<MetaEntity>()) {
    const ChainOffersComponent& chain = offer->chainOffers();
    // Both ends of the period are included.
    if (!offer->hasUniqueId() || now < chain.startDate || now > chain.endDate) continue;
    const ConfigEntity* config = ConfigManager::GetConfig(offer->uniqueId().id);
    if (config == nullptr || !config->hasChainOffersConfig()) continue;
    const auto& steps = config->chainOffersConfig().shopProductIds;
    // The step after the last one bought: -1 gives step 0, while index 2 in a chain of 3 gives 3,
    // which is past the end and skipped below.
    const auto next = static_cast<size_t>(chain.lastPurchasedIndex + 1);
    if (chain.lastPurchasedIndex + 1 < 0 || next >= steps.size()) continue;
    // A real-money step is sold in the shop, not offered on entry.
    const ConfigEntity* product = ConfigManager::GetConfig(steps[next]);
    if (product == nullptr || product->hasIAPConfig()) continue;
    const std::string id = offer->uniqueId().id;
    // insert tells whether the key is new, so a step is queued once in this system's life. Buying
    // step 0 makes the next key end in "#1", and that step can be offered on a later entry.
    if (!offeredChainSteps.insert(id + "#" + std::to_string(next)).second) continue;
    Queue(services, UIViews::Popup::ChainOffers, true,
          [id](ChainOffersPopupProperties& properties) { properties.id = id; });
  }
}
