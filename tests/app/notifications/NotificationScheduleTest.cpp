/*
 * Checks which local notifications are left pending when the game is paused or quit, and for what
 * time. Each test fills the contexts with a small configuration, a player and the state of
 * interest, then calls the handler's OnPause(true), which schedules through the notification
 * service. The pending list is read back from the platform object as title, body and seconds from
 * now. Fresh() wipes the contexts between cases while the services stay up, so it has to run
 * before a case's entities are made. Texts are compared through the localization service and not
 * as literals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notifications/NotificationHandlerService.h"
#include "app/save/TestStores.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "core/config/ConfigManager.h"
#include "core/stats/HeroStatTypes.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/MonoService.h"
#include "framework/utils/Dbg.h"
#include "game/combat/items/ItemExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/stats/stats.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/premium_land/premium_land.ecs.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "generated/game/shop/pirate_offers/pirate_offers.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/localization/LocalizationPackage.h"
#include "platform/notifications/LocalNotifications.h"
#include "save/database/DatabaseDate.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/engagement/notifications/GameNotificationsManager.h"
#include "services/engagement/notifications/NotificationService.h"
#include "services/engagement/time/TimeService.h"
#include "support/EngineFixture.h"
#include "ui/localization/LocalizationService.h"

namespace {

// Holds the smallest set of rows the tests need: two worlds that persist and one that does not, an
// event tied to "w_event", and workers of three kinds. "worker_a" and "worker_b" have effects that
// create a pet with a WorkerConfig, "worker_odd" has an effect that creates none, and
// "worker_lost" names an effect that is absent. Changing a duration or a maximum here changes the
// seconds expected in the tests below.
constexpr const char* kConfig = R"json({
  "dv_world_main": {"WorldConfig": {"persist": true}},
  "w_event": {"WorldConfig": {"persist": true}},
  "w_plain": {"WorldConfig": {"persist": false}},
  "ev_live": {"InGameEventConfig": {"worldId": "w_event"}},
  "npc_a": {"WorkerConfig": {"plantDuration": [8, 4], "bushAmount": 3}},
  "npc_b": {"WorkerConfig": {"plantDuration": [6], "bushAmount": 2}},
  "worker_a_effect": {"ItemEffectConfig": {"effect": "#CreatePet(\"id\":\"npc_a\")"}},
  "worker_b_effect": {"ItemEffectConfig": {"effect": "#CreatePet(\"id\":\"npc_b\")"}},
  "worker_odd_effect": {"ItemEffectConfig": {"effect": "#GetPlayerLevel()"}},
  "worker_a": {"ItemConfig": {"type": "Worker", "passiveEffect": "worker_a_effect"}},
  "worker_b": {"ItemConfig": {"type": "Worker", "passiveEffect": "worker_b_effect"}},
  "worker_odd": {"ItemConfig": {"type": "Worker", "passiveEffect": "worker_odd_effect"}},
  "worker_lost": {"ItemConfig": {"type": "Worker", "passiveEffect": "no_such_effect"}},
  "pet_a": {"ItemConfig": {"type": "Pet", "allowDuplicate": true}},
  "boosters": {"SeedRainConfig": {"rechargeDuration": 900}, "DoubleSeedConfig": {"rechargeDuration": 600},
               "GiantBoosterConfig": {"rechargeDuration": 1200}},
  "golden": {"GoldenBushConfig": {"levels": [{"level": 1, "duration": 600, "amountPerDuration": 2, "maxAmount": 6}]}},
  "land": {"PremiumLandConfig": {"spawnData": {"gems": {"maxObjectPerDay": 3}, "coins": {"maxObjectPerDay": 2}}}},
  "sea": {"PremiumSeaConfig": {"maxCrate": 3, "maxCratePerDay": 5, "crateSpawnTime": 300}}
})json";

struct Sent {
  std::string title;
  std::string body;
  double seconds;  // from now
};

// The schedule over the game's entities and configuration, sent through the
// notification service into the platform's file.
class NotificationScheduleTest : public testing_support::EngineTest {
 protected:
  // Starts each service after those it is given: core before localization, core and mono before
  // notification, and the handler last. The contexts are filled at the end by Fresh(), so every
  // test begins with the default player and hero.
  void SetUp() override {
    EngineTest::SetUp();
    LocalizationPackage::Reset();  // the game's own English texts
    contexts().Reset();
    ScriptFunctionTable::RegisterAll();
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    core = std::make_unique<CorePersistenceService>(&store);
    core->OnInit();
    localization = std::make_unique<LocalizationService>(core.get());
    localization->OnInit();
    notification = std::make_unique<NotificationService>(core.get(), mono.get(), dataDir() / "notifications.json");
    notification->OnInit();
    time.OnInit();
    handler = std::make_unique<NotificationHandlerService>(notification.get(), mono.get(), localization.get(), &time);
    handler->OnInit();
    Fresh();
    // Guards the tests themselves: if the texts were not loaded, titles would be compared with
    // empty strings and could match for the wrong reason.
    ASSERT_FALSE(T("Notifications/dv_land_is_full_title").empty());
  }
  void TearDown() override {
    // The handler is stopped before the notification service it sends through, and that one before
    // the mono service both were given.
    handler->OnDestroy();
    notification->OnDestroy();
    mono->OnDestroy();
    mono.reset();
    contexts().Reset();
    LocalizationPackage::Reset();
    EngineTest::TearDown();
  }
  static Contexts& contexts() { return Contexts::sharedInstance(); }
  static MetaContext& meta() { return contexts().meta(); }
  static GameContext& game() { return contexts().game(); }

  // The configuration, the player at level 1, and a hero whose board holds
  // `limit` plants, one every `spawn` seconds.
  void Fresh(const char* extra = nullptr, double limit = 30.5, double spawn = 4) {
    // May be called again in the middle of a test: the reset drops the player, items, events and
    // world of the case before. The services are not restarted.
    contexts().Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kConfig));
    if (extra != nullptr) {
      // Loaded on top of the common rows, which stay in force: the map test adds a reminder and
      // still gets its booster and premium entries.
      ASSERT_TRUE(ConfigManager::LoadJsonData(extra));
    }
    meta().SetPlayerLevel(1);
    meta().SetStats(StatsData{});
    MetaEntity* hero = meta().CreateEntity();
    UnitStatsComponent stats;
    // The default limit of 30.5 has a fraction on purpose to be seen in the results: 12 plants
    // leave 18 places, not 18.5, and 30 plants already make a full board.
    UnitStatExtensions::SetBaseValue(stats, HeroStatTypes::BOARD_LIMIT, limit);
    UnitStatExtensions::SetBaseValue(stats, HeroStatTypes::SPAWN_TIME, spawn);
    hero->AddUnitStats(stats.dict);
    hero->isHeroStats(true);
  }
  // Makes `world` the current one and puts `plants` plant entities on its board. A test that never
  // calls this, nor sets the world itself, is on the map as far as the schedule is concerned.
  void Enter(const std::string& world, int plants) {
    game().SetWorld(world);
    for (int i = 0; i < plants; ++i) game().CreateEntity()->isPlant(true);
  }
  MetaEntity* Item(const std::string& id) { return ItemExtensions::CreateItem(meta(), id, ItemRarity::Common, true); }
  void Pet(int slot) { Item("pet_a")->AddEquippedItem("Pet", slot); }
  // Takes the three dates as seconds from now, negative for the past. The status is set separately
  // and is not worked out from them, so a case has to pass dates that fit it. The id ties the
  // entity to the "ev_live" row and through it to "w_event".
  MetaEntity* Event(InGameEventStatusComponent_Status status, double teaseIn, double startIn, double endIn) {
    MetaEntity* event = meta().CreateEntity();
    event->AddUniqueId("ev_live");
    event->AddInGameEventStatus(status);
    event->AddLiveInGameEvent(Now().AddSeconds(teaseIn), Now().AddSeconds(startIn), Now().AddSeconds(endIn));
    return event;
  }

  DateTime Now() { return time.UtcNow(); }
  std::string T(const std::string& term) { return localization->GetTranslation(term); }
  // What the pause left pending, in the order sent.
  std::vector<Sent> Schedule() {
    handler->OnPause(true);
    return Pending();
  }
  // Reads the list without pausing again, so a test can look at the result of one pause several
  // times.
  std::vector<Sent> Pending() {
    std::vector<Sent> sent;
    // Delivery times are kept in local time, so the present is converted too; subtracting UTC
    // would shift every result by the time zone's offset.
    const int64_t local = DatabaseDate::LocalFromUniversal(Now()).time.ticks;
    for (const auto& n : notification->GetNotificationManager()->Platform()->scheduled())
      sent.push_back({n.title, n.body, static_cast<double>(n.deliveryTicks - local) / DateTime::kTicksPerSecond});
    return sent;
  }
  std::vector<Sent> WithTitle(const std::string& title) {
    std::vector<Sent> sent = Pending();
    std::erase_if(sent, [&](const Sent& s) { return s.title != title; });
    return sent;
  }

  std::unique_ptr<MonoService> mono;
  testing_support::RecordingStore store;
  std::unique_ptr<CorePersistenceService> core;
  std::unique_ptr<LocalizationService> localization;
  TimeService time{nullptr};
  std::unique_ptr<NotificationService> notification;
  // Declared last and so destroyed first, before the notification, time and localization objects
  // it was given as raw pointers.
  std::unique_ptr<NotificationHandlerService> handler;
};

// Shows the limit as strict: a reminder of 60 s is left out and one of 61 s is sent. The pet
// reminder goes out only with a pet equipped, and its title follows their number: the first of the
// two for one pet, the second for two.
TEST_F(NotificationScheduleTest, RemindersNeedMoreThanAMinuteAndThePetReminderNeedsAPet) {
  constexpr const char* kReminders = R"json({
    "r_60": {"NotificationConfig": {"titles": ["Notification/board_title"], "body": "sixty", "duration": 60}},
    "r_61": {"NotificationConfig": {"titles": ["Notification/board_title"], "body": "sixty-one", "duration": 61}},
    "dv_notification_pet_collect": {"NotificationConfig": {
      "titles": ["Notification/pet_collect_title", "Notification/pets_collect_title"], "body": "pets",
      "duration": 7200}}
  })json";
  struct Case {
    int pets;
    // Empty when no pet reminder is expected.
    std::optional<std::string> petTitle;
  };
  const Case cases[] = {
      {0, std::nullopt}, {1, "Notification/pet_collect_title"}, {2, "Notification/pets_collect_title"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pets);
    Fresh(kReminders);
    for (int i = 0; i < c.pets; ++i) Pet(i);
    const std::vector<Sent> sent = Schedule();
    std::vector<std::string> bodies;
    for (const Sent& s : sent) bodies.push_back(s.body);
    std::vector<std::string> expected{"sixty-one"};
    if (c.petTitle) expected.push_back("pets");
    // Both lists are sorted because the order in which the configuration's reminders are sent is
    // not what this test is about.
    std::sort(bodies.begin(), bodies.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bodies, expected);
    for (const Sent& s : sent) {
      if (s.body == "sixty-one") {
        EXPECT_EQ(s.title, T("Notification/board_title"));
        // An exact comparison, which relies on the clock standing still between the pause and the
        // reading.
        EXPECT_DOUBLE_EQ(s.seconds, 61);
      }
      if (s.body == "pets") {
        EXPECT_EQ(s.title, T(*c.petTitle));
      }
    }
  }
}

TEST_F(NotificationScheduleTest, TheBoardFullEstimateCountsTheWorkersInTheMainWorld) {
  // Rows for 18 free places. In each 4 s the hero adds 1 plant, "worker_a" 3 × 4/8 = 1.5 and
  // "worker_b" 2 × 4/6 = 1.33. Both workers: 18 / 3.83 = 4.7, rounded up to 5 spawns, 20 s.
  // "worker_a" alone: 18 / 2.5 = 7.2, so 8 spawns, 32 s; the odd worker adds nothing. No workers:
  // 18 spawns, 72 s.
  struct Case {
    const char* name;
    std::vector<std::string> workers;
    int plants;
    std::optional<double> seconds;
  };
  const Case cases[] = {
      {"two workers", {"worker_a", "worker_b"}, 12, 20},
      {"no workers", {}, 12, 4 * 18},
      {"a worker naming no worker", {"worker_a", "worker_odd"}, 12, 32},
      {"a full board", {"worker_a"}, 30, std::nullopt},
      {"an overfull board", {}, 31, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    for (const std::string& w : c.workers) Item(w);
    Enter("dv_world_main", c.plants);
    handler->OnPause(true);
    const std::vector<Sent> sent = WithTitle(T("Notifications/dv_land_is_full_title"));
    // A board at or over its limit has nothing left to announce, so no entry at all is expected,
    // not one due at once.
    if (!c.seconds) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, T("Notifications/dv_land_is_full_body"));
    EXPECT_NEAR(sent[0].seconds, *c.seconds, 1e-3);
  }
  // Elsewhere the workers do not plant, and a world that does not persist sends none.
  Fresh();
  Item("worker_a");
  Enter("w_event", 12);
  handler->OnPause(true);
  ASSERT_EQ(WithTitle(T("Notifications/dv_event_land_is_full_title")).size(), 1u);
  // The same 18 places at 4 s each: 72 s although "worker_a" is owned, against 32 s with it in the
  // main world.
  EXPECT_NEAR(WithTitle(T("Notifications/dv_event_land_is_full_title"))[0].seconds, 72, 1e-3);
  Fresh();
  Enter("w_plain", 12);
  handler->OnPause(true);
  EXPECT_TRUE(WithTitle(T("Notifications/dv_event_land_is_full_title")).empty());
}

// Uses dates stored in the stats for worlds the player is not in: 5 s ahead sends nothing, 11 s
// sends one entry for each of the four dates.
TEST_F(NotificationScheduleTest, StoredDatesNearerThanTenSecondsAreNotSent) {
  for (double in : {5.0, 11.0}) {
    SCOPED_TRACE(in);
    Fresh();
    StatsData stats;
    stats.dateToFillBoard["dv_world_main"] = Now().AddSeconds(in);
    stats.dateToResetSoda["dv_world_main"] = Now().AddSeconds(in);
    stats.dateToFillBoard["w_event"] = Now().AddSeconds(in);
    stats.dateToFillGoldenBushes["w_event"] = Now().AddSeconds(in);
    meta().ReplaceStats(stats);
    // The event has ended, so it adds no announcement of its own, while its world's stored dates
    // are still sent.
    Event(InGameEventStatusComponent_Status::Ended, -7200, -3600, -60);
    // The current world does not persist and adds no entry, which leaves the stored dates as the
    // only source.
    Enter("w_plain", 0);
    handler->OnPause(true);
    const size_t expected = in > 10 ? 1 : 0;
    EXPECT_EQ(WithTitle(T("Notifications/dv_land_is_full_title")).size(), expected);
    EXPECT_EQ(WithTitle(T("Notifications/dv_soda_event_title")).size(), expected);
    EXPECT_EQ(WithTitle(T("Notifications/dv_event_land_is_full_title")).size(), expected);
    EXPECT_EQ(WithTitle(T("Notifications/dv_event_golden_bush_title")).size(), expected);
    // Goes over all that is pending, so an entry from any other source would show up by its
    // different time.
    for (const Sent& s : Pending()) EXPECT_NEAR(s.seconds, in, 1e-3) << s.title;
  }
}

// Covers an event that runs, one that is only teased, and a pirate offer. The two treat a passed
// moment differently: the event's warning is still handed over with a time in the past, while the
// offer's reminder is dropped.
TEST_F(NotificationScheduleTest, EventsAndOffersAreAnnouncedAtTheirDates) {
  // A started event ending in 30 minutes: its warning an hour before the end, already past.
  Event(InGameEventStatusComponent_Status::Started, -7200, -3600, 1800);
  const std::string name = T("InGameEvents/name/ev_live");
  std::vector<Sent> sent = Schedule();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].title, name);
  EXPECT_EQ(sent[0].body, T("Notifications/dv_event_about_to_end"));
  EXPECT_NEAR(sent[0].seconds, -1800, 1e-3);
  EXPECT_EQ(sent[1].body, T("Notifications/dv_event_ended"));
  EXPECT_NEAR(sent[1].seconds, 1800, 1e-3);

  Fresh();
  // Before the start only the start is announced: the end at 4000 s and its warning at 400 s are
  // not in the list.
  Event(InGameEventStatusComponent_Status::Teaser, -60, 600, 4000);
  sent = Schedule();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, T("Notifications/dv_event_started"));
  EXPECT_NEAR(sent[0].seconds, 600, 1e-3);

  struct Offer {
    double expiresIn;
    std::optional<double> at;
  };
  // The reminder comes 1800 s before the offer expires: 7200 - 1800 = 5400. With 1200 s left that
  // moment was 600 s ago, and nothing is sent.
  for (const Offer& o : {Offer{1200, std::nullopt}, Offer{7200, 5400}}) {
    SCOPED_TRACE(o.expiresIn);
    Fresh();
    meta().SetPirateOffer("offer", Now().AddSeconds(o.expiresIn));
    sent = Schedule();
    ASSERT_EQ(sent.size(), o.at ? 1u : 0u);
    if (!o.at) continue;
    EXPECT_EQ(sent[0].title, T("Notifications/dv_pirateoffer_title"));
    EXPECT_EQ(sent[0].body, T("Notifications/dv_pirateoffer_desc"));
    EXPECT_NEAR(sent[0].seconds, *o.at, 1e-3);
  }
}

TEST_F(NotificationScheduleTest, BoostersPremiumLandAndSeaSendOneEachAtTheirTimes) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* title;
    std::optional<double> seconds;
  };
  using S = PremiumLandComponent_SpawnData;
  // The first number given to a booster is the time already recharged: seed rain has 900 - 100 =
  // 800 s left and the giant booster 1200 - 200 = 1000, so the single entry is due at 1000. At 895
  // of 900 only 5 s remain, too near to be sent. For the premium sea the next crate needs 300 -
  // 100 = 200 s, and the third and last another 300.
  const Case cases[] = {
      {"boosters: the latest recharge",
       [] {
         meta().SetSeedRain(100, BoosterState::RECHARGE);
         meta().SetDoubleSeed(0, BoosterState::READY);
         meta().SetGiantBooster(200, BoosterState::RECHARGE);
       },
       "Notifications/dv_boosters_ready_title", 1000},
      {"boosters almost recharged", [] { meta().SetSeedRain(895, BoosterState::RECHARGE); },
       "Notifications/dv_boosters_ready_title", std::nullopt},
      {"premium land with one kind below its maximum",
       [this] {
         meta().SetPremiumLand(Now(), {{"gems", S{3, 0}}, {"coins", S{1, 0}}});
       },
       "Notifications/dv_premiumland_title", 900},
      {"premium land with every kind at its maximum",
       [this] {
         // Gems at 3 of 3 and coins at 2 of 2; in the case before, coins at 1 of 2 were enough for
         // a reminder.
         meta().SetPremiumLand(Now(), {{"gems", S{3, 0}}, {"coins", S{2, 0}}});
       },
       "Notifications/dv_premiumland_title", std::nullopt},
      {"premium sea with one crate out",
       [this] {
         meta().SetPremiumSea(100, 1, Now());
         game().CreateEntity()->isPremiumSeaCrate(true);
       },
       "Notifications/dv_premiumsea_title", 200 + 300},
      {"premium sea with the day's crates out", [this] { meta().SetPremiumSea(100, 5, Now()); },
       "Notifications/dv_premiumsea_title", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Has to follow Fresh(), which would wipe what it sets.
    c.prepare();
    const std::vector<Sent> sent = Schedule();
    // Counts everything pending, so each case also proves that nothing else is sent beside the
    // entry it names.
    ASSERT_EQ(sent.size(), c.seconds ? 1u : 0u);
    if (!c.seconds) continue;
    EXPECT_EQ(sent[0].title, T(c.title));
    EXPECT_NEAR(sent[0].seconds, *c.seconds, 1e-3);
  }
}

// No world is set, so the stored fill dates and the butterfly event are left out although both lie
// well ahead. The rest is compared unsorted, which fixes the order of sending as well: reminder,
// event, boosters, premium land, offer, premium sea.
TEST_F(NotificationScheduleTest, OnTheMapOnlyWhatDoesNotNeedAWorldIsSent) {
  constexpr const char* kReminder =
      R"json({"r": {"NotificationConfig": {"titles": ["Notification/board_title"], "body": "r", "duration": 600}}})json";
  Fresh(kReminder);
  // Everything the schedule reads, the world's parts included.
  meta().SetSeedRain(100, BoosterState::RECHARGE);
  meta().SetPremiumLand(Now(), {});
  meta().SetPirateOffer("offer", Now().AddSeconds(7200));
  meta().SetPremiumSea(0, 0, Now());
  meta().SetButterflyEvent(Now().AddSeconds(3000), ButterflyEventState::ACTIVE);
  StatsData stats;
  stats.dateToFillBoard["w_event"] = Now().AddSeconds(600);
  stats.dateToFillBoard["dv_world_main"] = Now().AddSeconds(600);
  meta().ReplaceStats(stats);
  Event(InGameEventStatusComponent_Status::Teaser, -60, 600, 4000);
  std::vector<std::string> titles;
  for (const Sent& s : Schedule()) titles.push_back(s.title);
  const std::vector<std::string> expected{T("Notification/board_title"),
                                          T("InGameEvents/name/ev_live"),
                                          T("Notifications/dv_boosters_ready_title"),
                                          T("Notifications/dv_premiumland_title"),
                                          T("Notifications/dv_pirateoffer_title"),
                                          T("Notifications/dv_premiumsea_title")};
  EXPECT_EQ(titles, expected);

  // Back in the foreground nothing is pending; a quit schedules what a pause does.
  handler->OnPause(false);
  EXPECT_TRUE(Pending().empty());
  handler->OnAppQuit();
  std::vector<std::string> quit;
  for (const Sent& s : Pending()) quit.push_back(s.title);
  EXPECT_EQ(quit, expected);
  // The quit's schedule is written to the file whole, once its sending ends.
  const notifications::LocalNotifications file(dataDir() / "notifications.json", nullptr);
  std::vector<std::string> kept;
  for (const auto& n : file.scheduled()) kept.push_back(n.title);
  EXPECT_EQ(kept, expected);
}

// Each case breaks one entry's configuration in a different way: an effect that does not exist, a
// player level with no row, and a world with no row. One entry must be lost, with its cause named
// in the log once, and the rest of the schedule must go on.
TEST_F(NotificationScheduleTest, AnEntryWhoseConfigurationIsMissingIsSkippedWithOneWarning) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* skipped;  // title term of the skipped entry
    const char* named;    // what the warning names
  };
  const Case cases[] = {
      {"a worker item without its effect",
       [this] {
         Item("worker_lost");
         Enter("dv_world_main", 12);
       },
       "Notifications/dv_land_is_full_title", "worker_lost"},
      {"golden bushes above every level row",
       [] {
         // The golden bush rows begin at level 1, so at level 0 none applies.
         meta().ReplacePlayerLevel(0);
         game().SetWorld("dv_world_main");
         game().SetGoldenBushTimer(0);
       },
       "Notifications/dv_golden_bush_title", "level 0"},
      {"a world without configuration", [] { game().SetWorld("w_unknown"); },
       "Notifications/dv_event_land_is_full_title", "w_unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.prepare();
    // The offer is sound in every case and serves as the witness that sending did not stop at the
    // broken entry.
    meta().SetPirateOffer("offer", Now().AddSeconds(7200));
    // Cleared just before the pause, so that only what the schedule itself logs is counted.
    log.Clear();
    handler->OnPause(true);
    EXPECT_TRUE(WithTitle(T(c.skipped)).empty());
    EXPECT_EQ(WithTitle(T("Notifications/dv_pirateoffer_title")).size(), 1u) << "the others are still sent";
    EXPECT_EQ(log.Count(c.named), 1u);
  }
}

}  // namespace
