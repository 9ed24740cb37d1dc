/*
 * Checks what a player is greeted with on entering the level: which popups and callbacks are
 * queued, in what order, and which dates and flags are stamped. The fixture fixes the clock, loads
 * a small config and keeps the action queue paused, so queued steps stay there to be read by name
 * through Queued(). Enter() plays one entry, and RunQueue() lets the steps run when a test needs
 * the popups themselves. The system under test remembers within a run what it showed, so NewRun()
 * and ClearQueue() differ in whether that memory survives. It holds plain pointers to the queue
 * and tutorial services, so replacing either calls for a new system before the next entry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/action_queue/AbstractAction.h"
#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "core/action_queue/WaitActions.h"
#include "core/config/ConfigManager.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/PrintVelkScriptFunction.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AbstractService.h"
#include "game/combat/items/GetGearUpOfferRarityVSF.h"
#include "game/events/in_game_events/InGameEventEndPopupProperties.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/island/boosters/BoostedSpawnTimePopupProperties.h"
#include "game/shop/chain_offers/ChainOffersPopupProperties.h"
#include "game/shop/daily_rewards/DailyRewardExtensions.h"
#include "game/tasks/tutorial/ITutorialAnalytics.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "game/world/level/EnteredLevelGameStateSystem.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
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
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "generated/game/shop/chain_offers/chain_offers.ecs.h"
#include "generated/game/shop/daily_rewards/daily_rewards.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "generated/game/world/drone/drone.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/Concat.h"
#include "platform/entities/Group.h"
#include "services/engagement/invites/IInviteService.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "tests/game/tasks/tutorial/TutorialTestFlows.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr double kNow = 1767268800;  // 2026-01-01T12:00:00Z
constexpr double kLevelGreetingsDay = 86400;

// Takes fractions and negative values. As kNow is noon, DaysAgo(0.5) is midnight today and
// DaysAgo(-1) is noon tomorrow.
DateTime DaysAgo(double days) { return DateTime::FromUnixSeconds(kNow - days * kLevelGreetingsDay); }

// Stands in for the invite service with a count the tests set directly, even between two entries
// of the same system.
struct Invites final : AbstractService, IInviteService {
  int64_t count = 0;
  int64_t TotalInviteCount() const override { return count; }
};

class LevelGreetings : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    engine().wallClock().SetManual(kNow);
    // While paused, the queue keeps its steps pending, which is what Queued() reads. A running
    // queue would start them.
    queues->DefaultQueue().SetStatus(ActionQueueStatus::Paused);
    // Level 10 lies above the drone's unlock level of 5 and the invites' auto show level of 8, and
    // just reaches what the spawn time offer needs, so these can appear by default.
    meta().SetPlayerLevel(10);
    meta().SetStats(StatsData{});
    game().SetWorld("dv_world_main");
    VelkScript::AddFunction<PrintVelkScriptFunction>("Print");
    // The two chains differ in what follows their first product: after index 0, chain_free comes
    // to p_free, which has no price, and chain_iap comes to p_iap, which has one. ev_no_world
    // names a world that has no entry here.
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({
      "general_items": {"GeneralItemData": {"itemType": {"Weapon": {"rarityData": "chain"}, "Ring": {"rarityData": "chain"},
                                                          "Armor": {"rarityData": "chain"}, "Amulet": {"rarityData": "chain"}}}},
      "chain": {"RarityData": {"rarities": {"Common": {"nextRarity": "Uncommon"}, "Uncommon": {"nextRarity": "Rare"}, "Rare": {"nextRarity": "Epic"}, "Epic": {"nextRarity": "Legendary"}, "Legendary": {"nextRarity": "Epic2"}, "Epic2": {"nextRarity": "Epic3"}, "Epic3": {"nextRarity": "Epic4"}, "Epic4": {"nextRarity": "Epic5"}, "Epic5": {"nextRarity": "Legendary2"}, "Legendary2": {"nextRarity": "Legendary3"}, "Legendary3": {"nextRarity": "Legendary4"}, "Legendary4": {"nextRarity": "Legendary5"}, "Legendary5": {"nextRarity": "Mythic"}, "Mythic": {}}}},
      "drone": {"DroneNPCConfig": {"unlockLevel": 5}},
      "invite_rewards": {"InviteRewardConfig": {"unlockLevel": 5, "autoShowLevel": 8, "inviteRewardPool": {"1": ["-"]}}},
      "daily": {"DailyRewardConfig": {"chestDayInterval": 7, "chestRewardPool": ["#Print(\"text\":\"c\")"],
                                      "dayRewardPool": {"1": ["#Print(\"text\":\"d\")"], "2": ["#Print(\"text\":\"d\")"],
                                                        "3": ["#Print(\"text\":\"d\")"], "4": ["#Print(\"text\":\"d\")"],
                                                        "5": ["#Print(\"text\":\"d\")"], "6": ["#Print(\"text\":\"d\")"],
                                                        "7": ["#Print(\"text\":\"d\")"]}}},
      "w_event": {"WorldConfig": {"spawnTime": 2}},
      "dv_treasure_mine_event": {"InGameEventConfig": {"worldId": "w_event", "freeEntrance": 1,
                                                       "entranceFeeCurrency": "key", "entranceFeeAmount": 2}},
      "dv_plinko_event": {"InGameEventConfig": {"freeEntrance": 0, "entranceFeeCurrency": "ball",
                                                "entranceFeeAmount": 1}},
      "ev_no_world": {"InGameEventConfig": {"worldId": "w_missing"}},
      "chain_free": {"ChainOffersConfig": {"shopProductIds": ["p_bought", "p_free"]}},
      "chain_iap": {"ChainOffersConfig": {"shopProductIds": ["p_free", "p_iap"]}},
      "p_bought": {"Info": {"name": "bought"}},
      "p_free": {"Info": {"name": "free"}},
      "p_iap": {"IAPConfig": {"price": 1}}
    })json"));
  }
  void TearDown() override {
    // The popup views are global and keep their shown lists between tests, so a leftover entry
    // would be counted by the next test. The first two share one type and fit in one loop; the
    // others are cleared one by one.
    for (auto* popup : {&UIViews::Popup::DungeonStart, &UIViews::Popup::DailyReward}) popup->ClearShown();
    UIViews::Popup::Offer.ClearShown();
    UIViews::Popup::ChainOffers.ClearShown();
    UIViews::Popup::IngameEventEnd.ClearShown();
    UIViews::Popup::BoostedSpawnTime.ClearShown();
    // The system was built on the contexts, so it goes before they are reset.
    system.reset();
    contexts.Reset();
    EngineTest::TearDown();
  }

  MetaContext& meta() { return contexts.meta(); }
  GameContext& game() { return contexts.game(); }

  // A new run of the game: the greetings forget what they showed.
  EnteredLevelGameStateSystem& NewRun() {
    // The services are passed as raw pointers that this fixture owns. The install date goes in as
    // a callback reading the installed member, so a test can change that member without rebuilding
    // the system.
    system = std::make_unique<EnteredLevelGameStateSystem>(
        contexts, EnteredLevelGameStateSystem::Services{queues.get(), tutorial.get(), &invites, nullptr,
                                                        [this] { return installed; }});
    return *system;
  }
  void Enter() {
    // Built at the first entry, so a test can still change the services or the install date before
    // the system exists.
    if (!system) NewRun();
    // Both flags sit on one entity that lives for a single Execute(). Destroying it afterwards
    // makes the next call a fresh entry rather than the same state seen again.
    GameEntity* state = game().CreateEntity();
    state->isLevelGameState(true);
    state->isOnEnteredGameState(true);
    system->Execute();
    state->Destroy();
  }
  std::vector<std::string> Queued() {
    std::vector<std::string> steps;
    for (const auto& action : queues->DefaultQueue().PendingActions()) steps.push_back(action->ToString());
    return steps;
  }
  int Count(const std::string& step) {
    int n = 0;
    // Adds the comparison's result, so a step queued twice counts twice.
    for (const std::string& queued : Queued()) n += queued == step;
    return n;
  }
  // A new queue; the greetings keep what they showed.
  void ClearQueue() {
    // The old service dies here while the existing system still points to it, so nothing may enter
    // the level before NewRun() below.
    queues = std::make_unique<ActionQueueService>();
    queues->DefaultQueue().SetStatus(ActionQueueStatus::Paused);
    if (!system) return;
    // What was shown is kept in the system object, which NewRun() replaces. The values are
    // therefore copied out first and written back after; the set is a copy because a reference
    // would dangle.
    const bool boost = system->showedBoostPopup;
    const bool drone = system->showedDronePopup;
    const std::set<std::string> chains = system->offeredChainSteps;
    NewRun();
    system->showedBoostPopup = boost;
    system->showedDronePopup = drone;
    system->offeredChainSteps = chains;
  }
  // Runs the queue's steps that complete at once.
  void RunQueue() {
    queues->DefaultQueue().SetStatus(ActionQueueStatus::Running);
    // A push starts the first step.
    queues->DefaultQueue().Push(std::make_unique<CallbackAction>([] { return true; }));
    // Several updates give a chain of instant steps time to finish. A popup that stays open holds
    // up whatever is queued behind it, however many updates follow.
    for (int i = 0; i < 10; ++i) queues->Update();
  }
  // The entered value is how many times the player has been in the event; it is weighed against
  // the config's freeEntrance to decide whether a fee is due.
  MetaEntity* MakeEvent(const std::string& id, InGameEventStatusComponent_Status status, int32_t entered = 0) {
    MetaEntity* event = meta().CreateEntity();
    event->AddUniqueId(id);
    event->AddInGameEventStatus(status);
    event->AddInGameEvent(entered, std::nullopt);
    return event;
  }
  // lastPurchased is the index of the last bought product, -1 for none, so the step on offer is
  // the one after it. The offer runs from a day ago to a day ahead and is thus open at kNow.
  void ChainOffer(const std::string& id, int32_t lastPurchased) {
    MetaEntity* offer = meta().CreateEntity();
    offer->AddUniqueId(id);
    offer->AddChainOffers(id, lastPurchased, DaysAgo(1), DaysAgo(-1), 0, 0);
  }
  // A player past the workers' flow, with the flows a checkpoint resumes.
  static std::unique_ptr<TutorialService> MakeTutorial() {
    auto service = std::make_unique<TutorialService>(nullptr, nullptr);
    std::string flows;
    for (const char* id : {"mounts", "camp_upgrade", "production_intro", "pets", "production_upgrade"})
      flows += engine::Concat(flows.empty() ? "" : ",", OneStepFlow(id));
    // The flows were joined with commas above, with none before the first, to form one list.
    service->InitializeFlows(TestFlows(flows));
    service->SetFlowCompleted("workers");
    return service;
  }
  // The checkpoint is stored before it is loaded, because loading is what makes the flow current.
  // Clearing first keeps a flow that is already running from standing in the way.
  void RunFlow(const std::string& flow) {
    tutorial->ClearCurrentFlow();
    tutorial->SetCheckpoint(flow, flow + "_1");
    tutorial->LoadCheckpoint();
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<ActionQueueService> queues = std::make_unique<ActionQueueService>();
  std::unique_ptr<TutorialService> tutorial = MakeTutorial();
  Invites invites;
  // Ten days is well past the three that the spawn time offer waits for, so that offer is due
  // unless a test changes this.
  std::optional<DateTime> installed = DaysAgo(10);
  // Declared last and so destroyed first, ahead of the queues, tutorial and invites it points to.
  std::unique_ptr<EnteredLevelGameStateSystem> system;
};

TEST_F(LevelGreetings, PopupsQueueInTheirOrderAndTheEntryIsStamped) {
  // Day 0 with -1 as the last claimed day leaves the first reward unclaimed, which is what brings
  // up its popup.
  meta().SetDailyReward(0, -1, DateTime{}, 0);
  MakeEvent("dv_treasure_mine_event", InGameEventStatusComponent_Status::Ended);
  MakeEvent("ev_no_world", InGameEventStatusComponent_Status::Ended);
  MakeEvent("dv_plinko_event", InGameEventStatusComponent_Status::Started);
  // Without this flag the same player gets no invite popup, as the next test's queue shows.
  meta().stats().data.showedInvitePopupAfterLevelUp = true;
  ChainOffer("chain_free", 0);
  ChainOffer("chain_iap", 0);
  int entered = 0;
  // The recorders are created just before the entry, so what they count comes from Enter() and not
  // from the setup.
  auto states = std::make_unique<TutorialEventRecorder>(TutorialEvents::GameStateChanged);
  auto started = std::make_unique<TutorialEventRecorder>(TutorialEvents::GameStarted);
  Enter();
  for (const auto& state : states->Payloads<GameStateChangedTutorialEventData>())
    entered += state.status == GameStateChangedTutorialEventData::Status::Entered;
  // Two ended events give a single end popup, and two chains a single chain popup. The
  // CallbackAction in the middle is the tutorial start, queued but not yet run.
  EXPECT_EQ(Queued(), (std::vector<std::string>{
                          "ShowPopupAction daily_reward_popup",
                          "ShowPopupAction boosted_spawn_time_popup",
                          "CallbackAction",
                          "ShowPopupAction ingame_event_end_popup",
                          "ShowPopupAction drone_popup",
                          "ShowPopupAction invite_popup",
                          "ShowPopupAction chain_offers_popup",
                      }));
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(started->count(), 0) << "sent when its turn in the queue comes";
  EXPECT_EQ(meta().stats().data.lastWorldChangeDate, DateTime::FromUnixSeconds(kNow));
  EXPECT_EQ(meta().stats().data.lastInvitePopupDate, DateTime::FromUnixSeconds(kNow));
  states.reset();
  started.reset();

  // Off the main island only the unconditional steps run.
  ClearQueue();
  game().ReplaceWorld("w_event");
  // ClearQueue() carried over what was shown. A new run drops that, so the popups missing below
  // are missing because of the world and not because they were seen before.
  NewRun();
  Enter();
  EXPECT_EQ(Queued(), std::vector<std::string>{"CallbackAction"});
}

TEST_F(LevelGreetings, PopupsCarryTheEventAndTheChainOffer) {
  MakeEvent("dv_treasure_mine_event", InGameEventStatusComponent_Status::Ended);
  ChainOffer("chain_free", 0);
  // A missing install date, a spawn time boost already in place and a drone on cooldown keep those
  // popups out, leaving the two whose contents are checked.
  installed.reset();
  meta().SetBoostedSpawnTime(1);
  game().SetDroneNPCCooldown(10);
  Enter();
  ASSERT_EQ(Queued(), (std::vector<std::string>{"CallbackAction", "ShowPopupAction ingame_event_end_popup",
                                                "ShowPopupAction chain_offers_popup"}));
  RunQueue();
  ASSERT_EQ(UIViews::Popup::IngameEventEnd.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::IngameEventEnd.Shown()[0].eventId, "dv_treasure_mine_event");
  // The chain popup waits behind the open event popup; alone, it shows the
  // chain offer's id.
  EXPECT_TRUE(UIViews::Popup::ChainOffers.Shown().empty());
  UIViews::Popup::IngameEventEnd.ClearShown();
  ClearQueue();
  // The chain was already noted as offered when it was queued, although it was not shown, and
  // ClearQueue() keeps that note. A new run lets it be queued again.
  NewRun();
  // Without its ended event the entry queues no end popup, so nothing opens ahead of the chain
  // popup.
  ContextsExtensions::GetEntityWithUniqueId(meta(), "dv_treasure_mine_event")->Destroy();
  Enter();
  RunQueue();
  ASSERT_EQ(UIViews::Popup::ChainOffers.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::ChainOffers.Shown()[0].id, "chain_free");
}

TEST_F(LevelGreetings, ARunningFlowHoldsBackTheRewardsDailyRewardAndOffer) {
  meta().SetDailyReward(0, -1, DateTime{}, 0);
  MetaEntity* back = meta().CreateEntity();
  back->AddBackFromDungeon(true, 0);
  MetaEntity* camp = meta().CreateEntity();
  camp->AddCampRewards({}, {});
  // The checkpoint is saved but not loaded here; the entry itself has to resume it.
  tutorial->SetCheckpoint("mounts", "mounts_1");
  Enter();
  EXPECT_EQ(tutorial->CurrentFlowId(), "mounts") << "the saved checkpoint resumes";
  // The daily reward, the dungeon reward and the spawn time offer are missing, while the tutorial
  // start and the drone still come.
  EXPECT_EQ(Queued(), (std::vector<std::string>{"CallbackAction", "ShowPopupAction drone_popup"}));
  EXPECT_TRUE(back->hasBackFromDungeon()) << "kept for an entry without a flow";
  EXPECT_EQ(meta().GetGroup(MetaMatcher::CampRewards()).count(), 0u) << "camp rewards play anyway";
  EXPECT_EQ(meta().stats().data.lastWorldChangeDate, DateTime::FromUnixSeconds(kNow));

  // Without the flow the next entry shows them.
  tutorial->ClearCurrentFlow();
  // Clearing the current flow is not enough: a checkpoint left behind would be resumed by the next
  // entry.
  tutorial->SetCheckpoint(std::nullopt, std::nullopt);
  ClearQueue();
  Enter();
  // The first CallbackAction is the held back dungeon reward and the last one the tutorial start.
  // The drone is absent because ClearQueue() kept the note that it was shown.
  EXPECT_EQ(Queued(), (std::vector<std::string>{"CallbackAction", "ShowPopupAction daily_reward_popup",
                                                "ShowPopupAction boosted_spawn_time_popup", "CallbackAction"}));
  EXPECT_EQ(meta().GetGroup(MetaMatcher::BackFromDungeon()).count(), 0u);
}

TEST_F(LevelGreetings, TheSpawnTimeOfferAndTheDroneShowOncePerRun) {
  // The queue stays paused, so steps from the three entries pile up in it and a repeated popup
  // would raise the count above 1.
  for (int entry = 0; entry < 3; ++entry) Enter();
  EXPECT_EQ(Count("ShowPopupAction boosted_spawn_time_popup"), 1);
  EXPECT_EQ(Count("ShowPopupAction drone_popup"), 1);
  NewRun();
  Enter();
  EXPECT_EQ(Count("ShowPopupAction boosted_spawn_time_popup"), 2) << "a new run shows it again";
  EXPECT_EQ(Count("ShowPopupAction drone_popup"), 2);
}

TEST_F(LevelGreetings, AChainOfferGreetsOnceForEachStepItComesTo) {
  // Nothing is bought yet, so the chain stands at its first product. Setting the index to 0
  // further down moves it to the second, p_free.
  ChainOffer("chain_free", -1);
  const std::string chain = "ShowPopupAction chain_offers_popup";
  for (int entry = 0; entry < 3; ++entry) Enter();
  EXPECT_EQ(Count(chain), 1) << "back home twice: the same step greets once";
  MetaEntity* offer = ContextsExtensions::GetEntityWithUniqueId(meta(), "chain_free");
  // A copy, so that the values handed back to ReplaceChainOffers() do not depend on the component
  // being replaced.
  const ChainOffersComponent values = offer->chainOffers();
  offer->ReplaceChainOffers(values.type, 0, values.startDate, values.endDate, values.visualIndex, values.columnIndex);
  Enter();
  Enter();
  EXPECT_EQ(Count(chain), 2) << "the next step is a new offer";
  NewRun();
  Enter();
  EXPECT_EQ(Count(chain), 3) << "a new run greets with it again";
}

TEST_F(LevelGreetings, TheSpawnTimeOfferWaitsForLevelTenAndThreeDays) {
  struct Case {
    int32_t level;
    std::optional<double> installedDaysAgo;
    int popups;
  };
  // Exactly three days at level 10 is enough. Two days, level 9 even after 30 days, or an unknown
  // install date each keep the popup away.
  const Case cases[] = {{10, 2, 0}, {10, 3, 1}, {9, 30, 0}, {10, std::nullopt, 0}};
  for (const Case& c : cases) {
    ClearQueue();
    meta().ReplacePlayerLevel(c.level);
    installed = c.installedDaysAgo ? std::optional(DaysAgo(*c.installedDaysAgo)) : std::nullopt;
    // ClearQueue() above keeps the note that the popup was shown, so without a new run a case
    // after the second would find it already used up.
    NewRun();
    Enter();
    EXPECT_EQ(Count("ShowPopupAction boosted_spawn_time_popup"), c.popups) << c.level;
  }
}

TEST_F(LevelGreetings, ABoughtFirstTierIsOfferedTheDiscountEveryFiveDays) {
  // A value of 0 stands for the first tier being owned; the discount on the second is what gets
  // offered now.
  meta().SetBoostedSpawnTime(0);
  struct Case {
    std::optional<double> lastOfferDaysAgo;
    std::optional<double> boughtDaysAgo;
    std::vector<std::string> queued;
  };
  const std::vector<std::string> offer{"CallbackAction", "ShowPopupAction boosted_spawn_time_popup"};
  // The wait is five days from the last offer or, without one, from the date part of the purchase.
  // 4.4 days before noon falls on a day that began 4.5 days ago, too recent; 4.6 days falls on the
  // day before, which began 5.5 days ago, so the offer is due. With neither date it is due at
  // once.
  const Case cases[] = {
      {4, std::nullopt, {}},      {5, std::nullopt, offer},
      {std::nullopt, 4.4, {}},  // the purchase's date part is 4 days and a half ago
      {std::nullopt, 4.6, offer}, {std::nullopt, std::nullopt, offer},
  };
  for (const Case& c : cases) {
    ClearQueue();
    // An offer leaves the discounted product behind, and an existing one suppresses the popup, so
    // the previous case's product has to go first.
    if (MetaEntity* product =
            ContextsExtensions::GetEntityWithUniqueId(meta(), "dv_iap_boosted_spawn_time_2_discounted"))
      product->Destroy();
    meta().stats().data.lastBoostedTimeOfferDate =
        c.lastOfferDaysAgo ? std::optional(DaysAgo(*c.lastOfferDaysAgo)) : std::nullopt;
    PurchasedProductsComponent_ProductData bought;
    if (c.boughtDaysAgo) bought.lastPurchases = {DaysAgo(*c.boughtDaysAgo)};
    meta().ReplacePurchasedProducts({{"dv_iap_boosted_spawn_time", bought}}, {});
    NewRun();
    Enter();
    std::vector<std::string> queued = Queued();
    // The drone greets again in each new run and says nothing about this offer. Once it is taken
    // out, the tutorial start is the last step left, which the next line relies on.
    std::erase(queued, "ShowPopupAction drone_popup");
    queued.erase(queued.begin() + (queued.size() - 1));  // the tutorial start
    EXPECT_EQ(queued, c.queued) << c.lastOfferDaysAgo.value_or(-1) << " / " << c.boughtDaysAgo.value_or(-1);
    const bool offered = !c.queued.empty();
    // The product is created at the entry itself, while the popup is still waiting in the paused
    // queue.
    EXPECT_EQ(ContextsExtensions::GetEntityWithUniqueId(meta(), "dv_iap_boosted_spawn_time_2_discounted") != nullptr,
              offered);
    if (offered) {
      EXPECT_EQ(meta().stats().data.lastBoostedTimeOfferDate, DateTime::FromUnixSeconds(kNow));
    }
  }
  // The discounted product exists already: the date moves on, no popup.
  ClearQueue();
  // The last case made an offer, so its product is still there. Six days would make a new offer
  // due, yet the entry just stamps the date and marks the popup as shown.
  meta().stats().data.lastBoostedTimeOfferDate = DaysAgo(6);
  NewRun();
  Enter();
  EXPECT_EQ(Count("ShowPopupAction boosted_spawn_time_popup"), 0);
  EXPECT_EQ(meta().stats().data.lastBoostedTimeOfferDate, DateTime::FromUnixSeconds(kNow));
  EXPECT_TRUE(system->showedBoostPopup);
}

TEST_F(LevelGreetings, AFailedDungeonRunOffersGearOnceADay) {
  // Both cases below run against this same dungeon progress, and each leaves one popup for
  // starting the dungeon again.
  meta().SetDungeonProgression(2);
  struct Case {
    DateTime lastOffer;
    std::vector<std::string> offers;
  };
  // The limit goes by calendar day, not by 24 hours: noon yesterday allows an offer, 11:00 today
  // does not.
  const Case cases[] = {
      {DaysAgo(1), {"dv_iap_gear_up_offer_1"}}, {DateTime::FromUnixSeconds(kNow - 3600), {}},  // earlier today
  };
  for (const Case& c : cases) {
    ClearQueue();
    // Shown lists add up across cases, so both are emptied for the sizes below to speak of one
    // case.
    UIViews::Popup::DungeonStart.ClearShown();
    UIViews::Popup::Offer.ClearShown();
    meta().stats().data.lastGearUpOfferDate = c.lastOffer;
    meta().CreateEntity()->AddBackFromDungeon(false, 0);
    meta().CreateEntity()->AddBackFromDungeon(true, 0);  // the last run counts
    Enter();
    ASSERT_EQ(Queued().front(), "CallbackAction");
    // The dungeon step is at the front of the queue, so it runs before a popup could hold it up.
    // It opens the dungeon popup in both cases and adds the gear offer if one is due.
    RunQueue();
    EXPECT_EQ(UIViews::Popup::DungeonStart.Shown().size(), 1u);
    std::vector<std::string> offers;
    for (const auto& shown : UIViews::Popup::Offer.Shown()) offers.push_back(shown.id);
    EXPECT_EQ(offers, c.offers);
    // A made offer is stamped with midnight of today, half a day before kNow; without an offer the
    // old date stays as it was.
    EXPECT_EQ(meta().stats().data.lastGearUpOfferDate, c.offers.empty() ? c.lastOffer : DaysAgo(0.5));
  }
}

TEST_F(LevelGreetings, TheGearOfferRarityIsOneAboveTheAverageBest) {
  auto own = [this](const char* type, ItemRarity rarity) {
    MetaEntity* item = meta().CreateEntity();
    item->AddItem(1, 1, rarity);
    item->AddItemType(type);
  };
  // GetHighestRarity() takes no contexts and reads the shared ones, so what own() adds there
  // counts. Without gear the average is that of Common, and the result is the next rarity up.
  EXPECT_EQ(GetGearUpOfferRarityVSF::GetHighestRarity(), ItemRarity::Uncommon) << "no gear";
  own("Weapon", ItemRarity::Uncommon);
  own("Weapon", ItemRarity::Common);
  own("Ring", ItemRarity::Uncommon);
  own("Armor", ItemRarity::Rare);
  own("Amulet", ItemRarity::Rare);
  // Counting the config's chain from Common as 0, the best Weapon and Ring are 1, the best Armor
  // and Amulet 2. Their average of 1.5 becomes 2, Rare, and the next rarity is Epic. The second,
  // Common weapon plays no part.
  EXPECT_EQ(GetGearUpOfferRarityVSF::GetHighestRarity(), ItemRarity::Epic) << "1.5 rounds to 2";
  // The call object keeps the rarity once picked, so executing with it again repeats the answer
  // even after the gear changes.
  FunctionData call;
  EXPECT_EQ(GetGearUpOfferRarityVSF().Execute(&call).As<ItemRarity>(), ItemRarity::Epic);
  own("Ring", ItemRarity::Mythic);
  EXPECT_EQ(GetGearUpOfferRarityVSF().Execute(&call).As<ItemRarity>(), ItemRarity::Epic) << "picked once per call";
  // With no call object there is nothing to remember in, so the rarity is worked out anew. The
  // Mythic ring is 13 along the chain, giving 18 / 4 = 4.5. That goes to the even 4, Legendary,
  // whose next rarity is Epic2.
  EXPECT_EQ(GetGearUpOfferRarityVSF().Execute(nullptr).As<ItemRarity>(), ItemRarity::Epic2);
}

TEST_F(LevelGreetings, EachGearOfferOpensByItsNumber) {
  UIViews::Popup::Offer.ClearShown();
  // Show() opens the offer directly, without the action queue, so no entry or RunQueue() is
  // needed.
  for (int32_t i : {1, 2, 3}) GetGearUpOfferRarityVSF::Show(i);
  std::vector<std::string> offers;
  for (const auto& shown : UIViews::Popup::Offer.Shown()) offers.push_back(shown.id);
  EXPECT_EQ(offers,
            (std::vector<std::string>{"dv_iap_gear_up_offer_1", "dv_iap_gear_up_offer_2", "dv_iap_gear_up_offer_3"}));
}

TEST_F(LevelGreetings, StuckFlowsEnd) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({
      "map": {"MapProgressionConfig": {"levels": [{"requirement": 5}, {"requirement": 10}]}},
      "production": {"ProductionConfig": {"unlockLevel": 12}}})json"));
  meta().SetMapProgression(0, 5);
  struct Case {
    const char* flow;
    std::function<void()> arrange;
    bool ends;
  };
  // The camp flow goes on at (0, 5), which meets the first requirement of 5, and ends at 4, which
  // falls short. Level 10 is below the 12 that production needs, so that intro ends until the
  // level is raised. A mount already equipped ends the mounts flow.
  const Case cases[] = {
      {"camp_upgrade", [] {}, false},
      {"camp_upgrade", [this] { meta().ReplaceMapProgression(0, 4); }, true},
      {"camp_upgrade", [this] { meta().ReplaceMapProgression(1, 50); }, true},  // no next area
      {"production_intro", [] {}, true},
      {"production_intro", [this] { meta().ReplacePlayerLevel(12); }, false},
      {"mounts", [] {}, false},
      {"mounts", [this] { meta().CreateEntity()->AddEquippedItem("Mount", 0); }, true},
      {"pets", [this] { meta().ReplacePlayerLevel(13); }, false},
      {"pets", [] {}, true},  // below level 13
      {"production_upgrade", [] {}, true},
  };
  for (const Case& c : cases) {
    // Cases change the level, the map and the equipment, so these are put back to a known start
    // before each one.
    meta().ReplacePlayerLevel(10);
    meta().ReplaceMapProgression(0, 5);
    std::vector<MetaEntity*> equipped;
    for (MetaEntity* e : meta().GetGroup(MetaMatcher::EquippedItem()).GetEntities(equipped)) e->Destroy();
    // A fresh tutorial forgets the flows that earlier cases completed. The system must be rebuilt
    // right after, as it still points to the old one.
    tutorial = MakeTutorial();
    NewRun();
    RunFlow(c.flow);
    // The flow is running before the state is arranged, so what ends it is the check made on
    // entry.
    c.arrange();
    Enter();
    EXPECT_EQ(tutorial->IsTutorialActive(), !c.ends) << c.flow;
    // An ended flow counts as completed, not just as cleared, so a case that merely stopped it
    // would fail here.
    EXPECT_EQ(tutorial->IsFlowCompleted(c.flow), c.ends) << c.flow;
    // An ended mounts flow also drops its checkpoint.
    if (std::string(c.flow) == "mounts") {
      EXPECT_EQ(tutorial->CurrentCheckpoint().flowId.has_value(), !c.ends);
    }
  }
}

TEST_F(LevelGreetings, AChangedInviteCountShowsTheInvitePopup) {
  struct Case {
    int64_t invites;
    std::optional<double> lastPopupDaysAgo;
    bool afterLevelUp;
    int popups;
  };
  const Case cases[] = {
      {0, 1, true, 0},              // shown yesterday, nobody new
      {2, 1, true, 1},              // two players joined
      {2, 1, true, 0},              // the same count again
      {2, 3, true, 1},              // three days on
      {2, std::nullopt, false, 0},  // never shown after a level-up
  };
  // The cases build on each other through the invite count saved in the stats. The second raises
  // it from 0 to 2, so the third, with the same 2 and a popup a day ago, stays quiet. Reordering
  // them changes the results.
  for (const Case& c : cases) {
    ClearQueue();
    invites.count = c.invites;
    meta().stats().data.lastInvitePopupDate =
        c.lastPopupDaysAgo ? std::optional(DaysAgo(*c.lastPopupDaysAgo)) : std::nullopt;
    meta().stats().data.showedInvitePopupAfterLevelUp = c.afterLevelUp;
    // No new run is needed between cases, since what decides this popup is in the stats and not in
    // the system.
    Enter();
    EXPECT_EQ(Count("ShowPopupAction invite_popup"), c.popups) << c.invites;
    // The count is expected to match after quiet entries too, not just after those with a popup.
    EXPECT_EQ(meta().stats().data.lastInvitePopupCount, c.invites);
  }
}

TEST_F(LevelGreetings, StartedEventsAskOnlyWhatThePlayerCanPay) {
  // One key is less than the mine's fee of 2, and there are no dungeon tickets, so those two
  // events can be entered only while something free is left.
  testing_support::MakeCurrency(contexts, "key", 1);
  testing_support::MakeCurrency(contexts, "road_board_dice", 1);
  testing_support::MakeCurrency(contexts, "dungeon_ticket", 0);
  MetaEntity* mine = MakeEvent("dv_treasure_mine_event", InGameEventStatusComponent_Status::Started);
  // Its fee is one ball, a currency this player does not have, and the config gives it no free
  // entry.
  MetaEntity* plinko = MakeEvent("dv_plinko_event", InGameEventStatusComponent_Status::Started);
  MakeEvent("dv_road_board_event", InGameEventStatusComponent_Status::Started);
  MakeEvent("dv_dungeon_event", InGameEventStatusComponent_Status::Started);
  MakeEvent("dv_darkest_dungeon_event", InGameEventStatusComponent_Status::Teaser);
  meta().SetDungeonProgression(1);
  meta().dungeonProgressionEntity()->AddDungeonTicket(DateTime{}, true);
  Enter();
  EXPECT_EQ(Count("ShowPopupAction treasure_mine_enter_popup"), 1) << "a free entry is left";
  EXPECT_EQ(Count("ShowPopupAction plinko_event_popup"), 0) << "every entry costs";
  EXPECT_EQ(Count("ShowPopupAction road_board_event_popup"), 1);
  EXPECT_EQ(Count("ShowPopupAction dungeon_event_rewards_popup"), 1) << "a free ticket";
  EXPECT_EQ(Count("ShowPopupAction darkest_dungeon_event_popup"), 0) << "not started";

  ClearQueue();
  // One entry made uses up the mine's single free one. With one key in hand the fee of 2 cannot be
  // paid, so the popup no longer comes.
  mine->ReplaceInGameEvent(1, std::nullopt);  // the fee of 2 keys is due
  meta().dungeonProgressionEntity()->ReplaceDungeonTicket(DateTime{}, false);
  Enter();
  EXPECT_EQ(Count("ShowPopupAction treasure_mine_enter_popup"), 0);
  EXPECT_EQ(Count("ShowPopupAction dungeon_event_rewards_popup"), 0);
  EXPECT_EQ(InGameEventExtensions::GetEntranceFee(*mine), (std::pair<std::string, double>{"key", 2}));
  // The fee is reported whether or not the player can pay it; affordability is judged separately
  // when the popups are chosen.
  EXPECT_EQ(InGameEventExtensions::GetEntranceFee(*plinko), (std::pair<std::string, double>{"ball", 1}));
}

TEST_F(LevelGreetings, EntranceFeesFollowTheFreeEntries) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({
      "ev_free": {"InGameEventConfig": {"freeEntrance": -1, "entranceFeeCurrency": "gem", "entranceFeeAmount": 3}},
      "ev_paid": {"InGameEventConfig": {"freeEntrance": 0, "entranceFeeCurrency": "gem", "entranceFeeAmount": 3}},
      "ev_two": {"InGameEventConfig": {"freeEntrance": 2, "entranceFeeCurrency": "gem", "entranceFeeAmount": 3}}})json"));
  struct Case {
    const char* event;
    int32_t entered;
    bool fee;
  };
  // A freeEntrance of -1 means no limit, so even 50 entries cost nothing. With 2 free entries, one
  // made leaves another free, while two made bring the fee. An event without a config has no fee.
  const Case cases[] = {{"ev_free", 50, false},
                        {"ev_paid", 0, true},
                        {"ev_two", 1, false},
                        {"ev_two", 2, true},
                        {"ev_unconfigured", 9, false}};
  for (const Case& c : cases) {
    MetaEntity* event = MakeEvent(c.event, InGameEventStatusComponent_Status::Started, c.entered);
    EXPECT_EQ(InGameEventExtensions::GetEntranceFee(*event).has_value(), c.fee) << c.event << ", " << c.entered;
    // Two cases use ev_two, so the entity is removed before another with the same unique id is
    // made.
    event->Destroy();
  }
}

TEST_F(LevelGreetings, TheDailyRewardIsUnclaimedWhileADayOrChestIsDue) {
  using DailyRewardExtensions::HasUnclaimedDailyReward;
  EXPECT_FALSE(HasUnclaimedDailyReward(meta())) << "no daily reward";
  struct Case {
    int32_t day, lastClaimedDay, lastClaimedChest;
    bool unclaimed;
  };
  // Days count from 0 and a chest is earned after every seven. Day 6 is the seventh, so (6 + 1) /
  // 7 = 1 chest is due; day 12 still gives 13 / 7 = 1, already claimed; day 13 gives 14 / 7 = 2
  // against 1 claimed.
  const Case cases[] = {
      {0, -1, 0, true},  // a new reward: day 0
      {0, 0, 0, false},  // claimed, tomorrow comes next
      {6, 6, 0, true},   // the first chest at day 6
      {6, 6, 1, false}, {12, 12, 1, false}, {13, 13, 1, true},
  };
  for (const Case& c : cases) {
    meta().ReplaceDailyReward(c.day, c.lastClaimedDay, DateTime{}, c.lastClaimedChest);
    EXPECT_EQ(HasUnclaimedDailyReward(meta()), c.unclaimed) << c.day << ", " << c.lastClaimedDay;
  }
  // A table without a chest interval earns no chests rather than dividing by zero.
  contexts.config().ReplaceDailyRewardConfig(0, 0, {}, {});
  // With an interval of 7 this player would have two chests waiting, so the false below comes from
  // the interval of 0 and not from everything being claimed.
  meta().ReplaceDailyReward(13, 13, DateTime{}, 0);
  EXPECT_FALSE(HasUnclaimedDailyReward(meta()));
}

}  // namespace
