/*
 * Follows in-game events from creation through status changes, entries, progress and end to the
 * payment of their rewards, including events started by a rotation, by a trigger or by the daily
 * button. Most tests build one system, set components as requests, execute it and check what it
 * left on the entities; a few run the whole InGameEventSystems frame by frame. Two times matter:
 * the wall clock, set by hand, decides dates, while engine frames decide how often those dates are
 * looked at. Events are found by unique id, so one id stands for one event at a time. Rewards are
 * seen as amounts of gold and diamonds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/DateTime.h"
#include "game/events/in_game_events/InGameEventCreationSystems.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/in_game_events/InGameEventScriptFunctions.h"
#include "game/events/in_game_events/InGameEventStatusSystems.h"
#include "game/events/in_game_events/InGameEventSystems.h"
#include "game/events/triggers/OnBuildingUnlockProgressionTriggerSystem.h"
#include "game/world/triggers/TriggerScriptFunctions.h"
#include "generated/ConfigContext.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/unlocks/unlocks.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/triggers/triggers.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/triggers/triggers.ecs.h"
#include "platform/entities/Group.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

using Status = InGameEventStatusComponent_Status;

// 2026-01-01, the headless clock's start, and the dates around it.
constexpr double kInGameEventsJan1 = 1767225600;
constexpr double kInGameEventsDay = 86400;

DateTime At(double unixSeconds) { return DateTime::FromUnixSeconds(unixSeconds); }

// Five levels paying 1, 2, 3, 4 and 5 gold; the island's own currency starts at 5.
constexpr const char* kInGameEventsConfig = R"js({
  "ev_plain": {"InGameEventConfig": {"freeEntrance": -1},
               "LiveInGameEventConfig": {"teaserDuration": 100, "startDateEpoch": 1767226600, "duration": 5000}},
  "ev_island": {
    "InGameEventConfig": {"worldId": "ev_world", "freeEntrance": 2, "freeEntranceRefreshCron": "0 12 * * *",
                          "entranceFeeCurrency": "diamond", "entranceFeeAmount": 10,
                          "participationRewardScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":100)"},
    "LiveInGameEventConfig": {"teaserDuration": 3600, "startDateEpoch": 1767225600, "duration": 604800}},
  "ev_timed": {"InGameEventConfig": {"refreshCron": "0 0 * * *", "freeEntrance": -1}},
  "ev_world": {"WorldConfig": {"currency": "shell", "buildingData": "ev_levels", "transitionId": "default"}},
  "shell": {"CurrencyConfig": {"initialAmount": 5}},
  "ev_levels": {"BuildingUnlockConfig": {"unlocks": [
    {"requirement": 1, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":1)"},
    {"requirement": 2, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":2)"},
    {"requirement": 3, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":3)"},
    {"requirement": 4, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":4)"},
    {"requirement": 5, "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":5)"}]}}
})js";

// The script functions are registered before the configuration that names them is loaded. Gold
// starts at 0 and diamonds at 25, so the amounts expected below can be worked out from the
// configured rewards and fees.
class InGameEventsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    VelkScript::Registry().AddFunction<OnPlayerLevelTriggerVSF>("OnPlayerLevelTrigger");
    ConfigManager::LoadJsonData(kInGameEventsConfig);
    testing_support::MakeCurrency(contexts, "gold", 0);
    testing_support::MakeCurrency(contexts, "diamond", 25);
    // The island's currency is made with 40, away from its configured initial 5, so that the reset
    // on the first entry can be seen.
    shell = contexts.meta().CreateEntity();
    shell->AddUniqueId("shell");
    shell->AddCurrency(40);
  }
  void TearDown() override {
    // Without a UI scene a shown popup counts as open for the tests after.
    UIViews::Popup::Reward.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }

  void SetClock(double unixSeconds) { engine().wallClock().SetManual(unixSeconds); }
  double Held(const std::string& currency) { return CurrencyExtensions::GetCurrency(contexts.meta(), currency); }
  // Gives null when no entity carries the id; tests use that to check that an event was removed or
  // was not created.
  MetaEntity* Event(const std::string& id) { return ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), id); }
  // Copies the metrics, changes the level and replaces the component, so the event's unique id,
  // progression and entry flag keep their values.
  void SetLevel(MetaEntity& event, int32_t level) {
    InGameEventMetricsComponent_Data data = event.inGameEventMetrics().data;
    data.level = level;
    event.ReplaceInGameEventMetrics(data);
  }
  // The caller passes only the inner object, and this wraps it as the record rot. A failed ASSERT
  // in here leaves this helper but not the calling test, which would run on without its rotation.
  void Rotation(const std::string& json) {
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"js({"rot": {"EventRotationConfig": )js" + json + "}}"));
  }
  // One frame of the engine, then the event systems.
  void Frame(InGameEventSystems& systems) {
    // Time has to move before the systems run, because they measure their own interval in frame
    // time. Setting the wall clock alone does not make them look at the dates again.
    RunFrames(1);
    systems.Execute();
  }

  Contexts& contexts = Contexts::sharedInstance();
  MetaEntity* shell = nullptr;
};

TEST_F(InGameEventsTest, AnEventWithoutSchedulesStartsNotActiveAtLevelOne) {
  MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_plain");
  EXPECT_EQ(event->uniqueId().id, "ev_plain");
  EXPECT_EQ(event->inGameEvent().enterAmount, 0);
  EXPECT_FALSE(event->inGameEvent().entryRefreshDate.has_value());
  EXPECT_FALSE(event->hasTimedInGameEvent());
  EXPECT_EQ(event->inGameEventStatus().value, Status::NotActive);
  EXPECT_EQ(event->inGameEventMetrics().data.level, 1);
  // The teaser comes before the start and the duration after it: 1767226600 - 100 = 1767226500 and
  // 1767226600 + 5000 = 1767231600. The clock stands 900 seconds before the teaser, hence
  // NotActive.
  EXPECT_EQ(event->liveInGameEvent().teaseDate.ToUnixSeconds(), 1767226500);
  EXPECT_EQ(event->liveInGameEvent().endDate.ToUnixSeconds(), 1767231600);

  // The clock is exactly on midnight, which the schedule itself names. The expiry must still be
  // the next midnight, or the event would be over at its creation.
  MetaEntity* timed = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_timed");
  ASSERT_TRUE(timed->hasTimedInGameEvent());
  EXPECT_EQ(timed->timedInGameEvent().expireDate.ToUnixSeconds(), kInGameEventsJan1 + kInGameEventsDay)
      << "strictly after now";
  EXPECT_FALSE(timed->hasInGameEventStatus()) << "no live configuration";
  // The entry refresh runs at noon, so from midnight the first one is half a day away.
  MetaEntity* island = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_island");
  EXPECT_EQ(island->inGameEvent().entryRefreshDate->ToUnixSeconds(), kInGameEventsJan1 + kInGameEventsDay / 2);
}

TEST_F(InGameEventsTest, RotationEndDatesFollowTheirPeriods) {
  // 1 March 2026, seven-day periods.
  const double march1 = 1772323200;
  Rotation(R"js({"isEnabled": true, "eventIds": ["ev_plain"], "rotationFirstEventEndDateEpoch": 1772323200,
               "nextEventDays": 7})js");
  struct Case {
    double now;
    double end;
    int32_t index;
  };
  // The end is the first period boundary at or after now, while the index is one more than the
  // whole periods past the first end. At 19.25 days two whole periods have passed, so the index is
  // 3 and the end lies at 21 days. At exactly 14 days the index is 3 as well, but the end is that
  // same moment.
  const Case cases[] = {
      {march1 + 19 * kInGameEventsDay + 6 * 3600, march1 + 21 * kInGameEventsDay, 3},  // 20 March 06:00: 22 March
      {march1 + 14 * kInGameEventsDay, march1 + 14 * kInGameEventsDay, 3},             // a boundary ends its own period
      {march1 + 9 * kInGameEventsDay + 12 * 3600, march1 + 14 * kInGameEventsDay, 2},  // 10 March 12:00: 15 March
      {march1 - 2 * kInGameEventsDay, march1, 1},                                      // before the first end
  };
  for (const Case& c : cases) {
    int32_t index = 0;
    const DateTime end = EventRotationExtensions::GetNextEventEndDate(contexts.config(), "rot", At(c.now), index);
    EXPECT_EQ(end.ToUnixSeconds(), c.end) << c.now;
    EXPECT_EQ(index, c.index) << c.now;
  }
}

TEST_F(InGameEventsTest, ARotationHoldsOneEventNamedByItsIndexAndRefillsWhenItGoes) {
  // First end 18 Dec 2025 01:00: on 1 Jan the second period (ending 1 Jan 01:00) runs.
  Rotation(R"js({"isEnabled": true, "eventIds": ["ev_plain", "ev_island"], "rotationFirstEventEndDateEpoch": 1766019600,
               "nextEventDays": 7})js");
  MetaFeatures::EVENT.Unlock();
  RotatingInGameEventStatusSystem rotation(contexts);
  // From the first end to now is just under 14 days, which holds one whole period, so the index is
  // 2. With two ids the index wraps, 2 to the first and 3 to the second, and it is appended to the
  // event's id in the metrics.
  rotation.Initialize();
  MetaEntity* event = Event("ev_plain");
  ASSERT_NE(event, nullptr) << "index 2 of two events is the first";
  EXPECT_EQ(event->inGameEventMetrics().data.eventUniqueId, "ev_plain_2");
  EXPECT_EQ(event->rotatingInGameEvent().index, 2);
  EXPECT_EQ(event->liveInGameEvent().endDate.ToUnixSeconds(), 1767229200);
  // A rotation counts back from the period's end: the start is 5000 seconds of duration earlier
  // and the teaser another 100. The start date configured for ev_plain plays no part here.
  EXPECT_EQ(event->liveInGameEvent().startDate.ToUnixSeconds(), 1767229200 - 5000);
  EXPECT_EQ(event->liveInGameEvent().teaseDate.ToUnixSeconds(), 1767229200 - 5100);
  // With the rotation's event in place, another run must not add a second one.
  rotation.Execute();
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::RotatingInGameEvent()).count(), 1u);

  // The next period's event exists already (a trigger made it): nothing until it goes.
  SetClock(1767229200 + 60);
  // This event takes the id that index 3 would use, but it was not made by the rotation and so
  // carries no rotation component. After the old event goes, the count therefore falls to 0
  // instead of staying at 1.
  MetaEntity* island = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_island");
  event->Destroy();
  rotation.Execute();
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::RotatingInGameEvent()).count(), 0u);
  island->Destroy();
  // The unlocked features are written back with the value they already had. The replacement
  // itself, not a newly unlocked feature, is what precedes the refill.
  contexts.meta().ReplaceMetaFeatureUnlock(contexts.meta().metaFeatureUnlock().unlockedFeatures);
  rotation.Execute();
  ASSERT_NE(Event("ev_island"), nullptr);
  EXPECT_EQ(Event("ev_island")->inGameEventMetrics().data.eventUniqueId, "ev_island_3");
  rotation.TearDown();
}

TEST_F(InGameEventsTest, ARotationEventWithoutLiveDatesIsRefusedByName) {
  // ev_timed has no LiveInGameEventConfig, so there is no duration to count back from the period's
  // end. The rotation creates nothing and logs both the record and the event, so that the
  // configuration can be found.
  Rotation(R"js({"isEnabled": true, "eventIds": ["ev_timed"], "rotationFirstEventEndDateEpoch": 1767830400,
               "nextEventDays": 7})js");
  MetaFeatures::EVENT.Unlock();
  RotatingInGameEventStatusSystem rotation(contexts);
  rotation.Initialize();
  EXPECT_EQ(Event("ev_timed"), nullptr);
  EXPECT_TRUE(log.Contains("Configuration record rot: the rotation's event ev_timed has no live dates"));
  rotation.TearDown();
}

TEST_F(InGameEventsTest, RotationsWithoutEventsOrPeriodsAreRefusedAtLoad) {
  // A period of zero days would leave no boundary to step to, and an empty list no event to
  // choose. Both are turned down while loading.
  const std::string cases[] = {
      R"js({"r": {"EventRotationConfig": {"eventIds": ["a"], "nextEventDays": 0}}})js",
      R"js({"r": {"EventRotationConfig": {"eventIds": [], "nextEventDays": 7}}})js",
  };
  for (const std::string& text : cases) {
    try {
      ConfigManager::LoadJsonData(text);
      // Reached only when the load did not throw. An exception of another type passes the catch
      // below and fails the test as well, so the type is checked along with the message.
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("Configuration record r, component EventRotationConfig"), std::string::npos)
          << e.what();
    }
  }
}

TEST_F(InGameEventsTest, DailyLiveEventStartsOnlyWhileItsEventIsAbsent) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(
      R"js({"daily": {"DailyLiveInGameEventConfig": {"cooldown": 600, "eventId": "ev_island"}}})js"));
  UnlockDailyLiveInGameEventSystem unlock(contexts);
  unlock.Initialize();
  EXPECT_FALSE(contexts.meta().hasDailyLiveInGameEvent()) << "locked before the Event feature";
  MetaFeatures::EVENT.Unlock();
  unlock.Execute();
  ASSERT_TRUE(contexts.meta().hasDailyLiveInGameEvent());

  MetaEntity* trigger = contexts.meta().CreateEntity();
  // This trigger waits for the same event that the daily start is about to create. Left in place,
  // it could ask for the event a second time.
  trigger->AddInGameEventTrigger("ev_island");
  // The start uses the present moment, with the teaser 3600 seconds before it and the cooldown 600
  // seconds after it. It also leaves an entry request on the event, so starting and entering are
  // one action for the player.
  ASSERT_TRUE(InGameEventExtensions::StartDailyLiveEvent(contexts.meta()));
  MetaEntity* event = Event("ev_island");
  ASSERT_NE(event, nullptr);
  EXPECT_FALSE(trigger->isEnabled()) << "the pending unlock trigger goes";
  EXPECT_EQ(event->liveInGameEvent().startDate.ToUnixSeconds(), kInGameEventsJan1);
  EXPECT_EQ(event->liveInGameEvent().teaseDate.ToUnixSeconds(), kInGameEventsJan1 - 3600);
  EXPECT_TRUE(event->hasEnterInGameEvent());
  EXPECT_EQ(contexts.meta().dailyLiveInGameEvent().cooldown->ToUnixSeconds(), kInGameEventsJan1 + 600);

  // The cooldown is emptied first, so a start that is refused because ev_island still exists would
  // give itself away by setting a new one.
  contexts.meta().ReplaceDailyLiveInGameEvent(std::nullopt);
  EXPECT_FALSE(InGameEventExtensions::StartDailyLiveEvent(contexts.meta()));
  EXPECT_FALSE(contexts.meta().dailyLiveInGameEvent().cooldown.has_value()) << "cooldown untouched";

  DailyLiveInGameEventCooldownSystem cooldown(contexts);
  // The date is written straight into the component, without a new start. The cooldown system must
  // keep it while the clock is before it and empty it when the clock is exactly on it.
  contexts.meta().dailyLiveInGameEvent().cooldown = At(kInGameEventsJan1 + 600);
  cooldown.Execute();
  EXPECT_TRUE(contexts.meta().dailyLiveInGameEvent().cooldown.has_value());
  SetClock(kInGameEventsJan1 + 600);
  cooldown.Execute();
  EXPECT_FALSE(contexts.meta().dailyLiveInGameEvent().cooldown.has_value());
}

TEST_F(InGameEventsTest, AFiredTriggerBecomesItsEventInTheSameFrame) {
  contexts.meta().SetBuildingUnlockProgression(1, 0);
  MetaEntity* progress = contexts.meta().buildingUnlockProgressionEntity();
  OnBuildingUnlockProgressionTriggerSystem triggers(contexts);
  InGameEventTriggerSystem creation(contexts);
  MetaEntity* trigger = contexts.meta().CreateEntity();
  // The trigger asks for level 3 while the progression stands at 1, so the first pass over both
  // systems leaves the entity as it is.
  trigger->AddOnBuildingUnlockProgressionTrigger(3);
  trigger->AddInGameEventTrigger("ev_plain");
  triggers.Execute();
  creation.Execute();
  EXPECT_FALSE(trigger->hasInGameEvent());
  contexts.meta().ReplaceBuildingUnlockProgression(3, 0);
  progress->isBuildingUnlocked(true);
  // The first system marks the entity as triggered and the second turns marked entities into
  // events. In the reverse order the event would have to wait for a later run.
  triggers.Execute();
  creation.Execute();
  // The trigger's own entity becomes the event. It gains the id and the event component and loses
  // its trigger parts and the mark, so it cannot fire again.
  EXPECT_EQ(trigger->uniqueId().id, "ev_plain");
  EXPECT_TRUE(trigger->hasInGameEvent());
  EXPECT_FALSE(trigger->isTriggered());
  EXPECT_FALSE(trigger->hasInGameEventTrigger());
  EXPECT_FALSE(trigger->hasOnBuildingUnlockProgressionTrigger());

  // A trigger whose event exists already goes without a second event.
  MetaEntity* late = contexts.meta().CreateEntity();
  late->AddInGameEventTrigger("ev_plain");
  // Marked by hand in place of the first system, to reach the creation step with an id that is
  // already taken.
  late->isTriggered(true);
  creation.Execute();
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::InGameEvent()).count(), 1u);
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::InGameEventTrigger()).count(), 0u);

  GetBuildingUnlockLevelVSF level;
  // The function reads the level from the building progression and falls back to 1 when that
  // component is absent, as the last check shows. Its listener is registered with level -1 instead
  // of a particular level.
  EXPECT_EQ(level.Execute(nullptr).As<int32_t>(), 3);
  MetaEntity* listener = contexts.meta().CreateEntity();
  level.AddListener(*listener);
  EXPECT_EQ(listener->onBuildingUnlockProgressionTrigger().level, -1);
  contexts.meta().RemoveBuildingUnlockProgression();
  EXPECT_EQ(level.Execute(nullptr).As<int32_t>(), 1);
}

TEST_F(InGameEventsTest, AnExpiredTimedEventStartsOverAndAStandingRequestIsCheckedAtStart) {
  MetaEntity* timed = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_timed");
  // Four entries are recorded so that the fresh event's count of 0 proves a real start over. The
  // request is set before the system exists, so Initialize has to find it without seeing it
  // change.
  timed->ReplaceInGameEvent(4, std::nullopt);
  timed->isRefreshInGameEvent(true);
  // The index is saved by value before the refresh, because the old entity is gone afterwards.
  // Comparing pointers would prove nothing, since a new object may occupy the same address.
  const auto old = timed->creationIndex();
  SetClock(kInGameEventsJan1 + kInGameEventsDay);
  RefreshInGameEventSystem refresh(contexts);
  refresh.Initialize();
  MetaEntity* fresh = Event("ev_timed");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->creationIndex(), old) << "a new entity";
  EXPECT_EQ(fresh->inGameEvent().enterAmount, 0);
  EXPECT_EQ(fresh->timedInGameEvent().expireDate.ToUnixSeconds(), kInGameEventsJan1 + 2 * kInGameEventsDay);

  // Before its expiry a request only clears the flag.
  fresh->isRefreshInGameEvent(true);
  refresh.Execute();
  EXPECT_TRUE(fresh->isEnabled());
  EXPECT_FALSE(fresh->isRefreshInGameEvent());
}

TEST_F(InGameEventsTest, StatusFollowsTheDatesFromTheFirstFrameAndALateEventEndsAtOnce) {
  InGameEventSystems systems(contexts);
  systems.Initialize();
  MetaEntity* plain = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_plain");
  // The dates are looked at in the first frame and then once a second of frame time, which is 60
  // frames. Moving the clock into the teaser therefore shows only after 59 further frames and one
  // more.
  Frame(systems);
  EXPECT_EQ(plain->inGameEventStatus().value, Status::NotActive) << "evaluated in frame 1";
  SetClock(1767226500);  // its teaser
  for (int i = 0; i < 59; ++i) Frame(systems);
  EXPECT_EQ(plain->inGameEventStatus().value, Status::NotActive) << "not before a second of frame time";
  Frame(systems);
  EXPECT_EQ(plain->inGameEventStatus().value, Status::Teaser);
  SetClock(1767226600);
  for (int i = 0; i < 60; ++i) Frame(systems);
  EXPECT_EQ(plain->inGameEventStatus().value, Status::Started);
  // This lies 500 seconds before the teaser, and the status must go back from Started to
  // NotActive. The status is worked out from the dates each time it is evaluated, not only moved
  // forward.
  SetClock(1767226000);  // dates moved ahead: back
  for (int i = 0; i < 60; ++i) Frame(systems);
  EXPECT_EQ(plain->inGameEventStatus().value, Status::NotActive);

  // First seen long after its end: straight to Ended, no start script.
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"js({"ev_late": {
    "InGameEventConfig": {"freeEntrance": -1, "onStartScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":7)",
                          "onEndScript": "#AddCurrency(\"currency\":\"diamond\",\"amount\":1)"},
    "LiveInGameEventConfig": {"startDateEpoch": 1000, "duration": 10}}})js"));
  // This event ended at second 1010, far before the clock. The gold of its start script must not
  // appear, and the 25 diamonds become 26 through the end script, which must not run again in the
  // frames that follow.
  MetaEntity* late = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_late");
  for (int i = 0; i < 60; ++i) Frame(systems);
  EXPECT_EQ(late->inGameEventStatus().value, Status::Ended);
  EXPECT_EQ(Held("gold"), 0);
  EXPECT_EQ(Held("diamond"), 26) << "the end script ran once";
  systems.TearDown();
}

TEST_F(InGameEventsTest, FreeEntriesThenTheFeeAndTheFirstEntrySetsTheIslandCurrency) {
  EnterInGameEventSystem enter(contexts);
  MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_island");
  GameContext& game = contexts.game();
  // An entry is a request component that the system removes whether or not the entry succeeds. The
  // clean-up after it matters because a state change left pending would make the next entry drop
  // out before its fee.
  const auto enterOnce = [&] {
    event->AddEnterInGameEvent(nullptr);
    enter.Execute();
    EXPECT_FALSE(event->hasEnterInGameEvent());
    // The requested state loads; the next entry needs no pending change.
    std::vector<GameEntity*> states;
    for (GameEntity* state : game.GetGroup(GameMatcher::ChangeGameState()).GetEntities(states)) state->Destroy();
  };
  enterOnce();
  EXPECT_EQ(Held("shell"), 5) << "40 becomes the island's initial 5";
  EXPECT_TRUE(event->inGameEventMetrics().data.enteredOnce);
  shell->ReplaceCurrency(12);
  enterOnce();
  EXPECT_EQ(Held("shell"), 12) << "only the first entry sets it";
  EXPECT_EQ(Held("diamond"), 25) << "two free entries";
  // The two free entries are used up, so the third and fourth cost 10 each and take 25 diamonds to
  // 15 and then 5. The fifth cannot be paid and changes neither the diamonds nor the count.
  enterOnce();
  EXPECT_EQ(Held("diamond"), 15);
  EXPECT_EQ(event->inGameEvent().enterAmount, 3);
  enterOnce();
  EXPECT_EQ(Held("diamond"), 5);
  enterOnce();
  EXPECT_EQ(Held("diamond"), 5) << "unaffordable: dropped";
  EXPECT_EQ(event->inGameEvent().enterAmount, 4);

  // A pending state change drops the entry before the fee.
  CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 50);
  // Fifty diamonds would cover the fee, so only the pending change can be what stops this entry.
  contexts.game().CreateEntity()->isChangeGameState(true);
  event->AddEnterInGameEvent(nullptr);
  enter.Execute();
  EXPECT_EQ(Held("diamond"), 50);
  EXPECT_EQ(event->inGameEvent().enterAmount, 4);

  // The refresh gives the free entries back.
  InGameEventEntryResetSystem reset(contexts);
  SetClock(kInGameEventsJan1 + kInGameEventsDay / 2);
  while (engine().time().frameCount % 60 != 0) RunFrames(1);
  // The reset works on frames divisible by 60, so the frames are run up to one before it is
  // called. The clock is exactly on the noon refresh: the count returns to 0 and the next refresh
  // moves to the following noon.
  reset.Execute();
  EXPECT_EQ(event->inGameEvent().enterAmount, 0);
  EXPECT_EQ(event->inGameEvent().entryRefreshDate->ToUnixSeconds(), kInGameEventsJan1 + kInGameEventsDay * 1.5);
}

TEST_F(InGameEventsTest, ANegativeFreeCountNeverCharges) {
  EnterInGameEventSystem enter(contexts);
  // A fee is configured and 25 diamonds are held, yet -1 free entries means no limit, so nothing
  // is charged. Without a world there is also no state change, which is why the entries can follow
  // each other without a clean-up.
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"js({"ev_open": {"InGameEventConfig": {
    "freeEntrance": -1, "entranceFeeCurrency": "diamond", "entranceFeeAmount": 10,
    "enterFuncScript": "#AddCurrency(\"currency\":\"gold\",\"amount\":1)"}}})js"));
  MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_open");
  for (int i = 0; i < 4; ++i) {
    event->AddEnterInGameEvent(nullptr);
    enter.Execute();
  }
  EXPECT_EQ(Held("diamond"), 25);
  EXPECT_EQ(Held("gold"), 4) << "the enter script runs in place of a world";
  EXPECT_EQ(event->inGameEvent().enterAmount, 4);
  EXPECT_EQ(contexts.game().GetGroup(GameMatcher::ChangeGameState()).count(), 0u);
}

TEST_F(InGameEventsTest, CollectionPaysTheReachedLevelsAndRemovesTheEvent) {
  CollectInGameEventRewardsSystem collect(contexts);
  struct Case {
    int32_t level;
    bool entered;
    double gold;
  };
  // Level 3 pays steps 0-2; participation only after an entry.
  const Case cases[] = {{1, false, 1}, {3, false, 6}, {3, true, 106}, {9, true, 115}};
  for (const Case& c : cases) {
    CurrencyExtensions::SetCurrency(contexts.meta(), "gold", 0);
    MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_island");
    InGameEventMetricsComponent_Data data = event->inGameEventMetrics().data;
    data.level = c.level;
    data.enteredOnce = c.entered;
    event->ReplaceInGameEventMetrics(data);
    // The flag is the request. The system pays and then destroys the event, which frees the id for
    // the next case.
    event->isCollectInGameEventRewards(true);
    collect.Execute();
    EXPECT_EQ(Held("gold"), c.gold) << c.level;
    EXPECT_FALSE(event->isEnabled());
    EXPECT_EQ(Event("ev_island"), nullptr);
  }
}

TEST_F(InGameEventsTest, ARotationPaysItsOwnLastRewardFromTheLastLevel) {
  // The rotation's last reward takes the place of the fifth step and is not added to it. Level 4
  // pays 1 + 2 + 3 + 4 = 10 gold; level 5 pays the same 10 and diamonds in place of the 5 gold.
  // Index 3 wraps around the two rewards to the second, which is 2 diamonds.
  Rotation(R"js({"isEnabled": true, "eventIds": ["ev_island"], "rotationFirstEventEndDateEpoch": 1767830400,
               "nextEventDays": 7, "lastRewardRotation": ["#AddCurrency(\"currency\":\"diamond\",\"amount\":1)",
                                                         "#AddCurrency(\"currency\":\"diamond\",\"amount\":2)"]})js");
  CollectInGameEventRewardsSystem collect(contexts);
  for (const int32_t level : {4, 5}) {
    CurrencyExtensions::SetCurrency(contexts.meta(), "gold", 0);
    CurrencyExtensions::SetCurrency(contexts.meta(), "diamond", 0);
    MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_island");
    event->AddRotatingInGameEvent("rot", 3);
    SetLevel(*event, level);
    if (level == 5) {
      // The preview is asked for by id and finds the rotation through the event. It lists one
      // reward for each of the five levels, so it must agree with what the payment below hands
      // out, without changing an amount.
      const auto preview = InGameEventExtensions::GetRewards("ev_island");
      ASSERT_EQ(preview.size(), 5u);
      EXPECT_EQ(preview[0].first, "gold");
      EXPECT_EQ(preview[4].first, "diamond") << "the rotation's reward for index 3";
      EXPECT_EQ(Held("diamond"), 0) << "previews grant nothing";
    }
    event->isCollectInGameEventRewards(true);
    collect.Execute();
    EXPECT_EQ(Held("gold"), 10) << level;
    EXPECT_EQ(Held("diamond"), level == 5 ? 2 : 0) << level;
  }
}

TEST_F(InGameEventsTest, ProgressInTheEventWorldReachesItsMetricsAndAMissingEventIsSkipped) {
  InGameEventProgressionSystem progression(contexts);
  MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_island");
  GameEntity* state = contexts.game().CreateEntity();
  state->isActiveGameState(true);
  // The active game state names the event whose world the player is in. The progression system
  // uses that name to decide which metrics receive the building progression.
  state->AddInGameEventWorld("ev_island");
  contexts.meta().SetBuildingUnlockProgression(3, 1.5);
  progression.Execute();
  EXPECT_EQ(event->inGameEventMetrics().data.level, 3);
  EXPECT_EQ(event->inGameEventMetrics().data.progression, 1.5);
  // The state still names ev_island after the entity is gone, so the lookup finds nothing and the
  // system has to pass over it.
  event->Destroy();
  contexts.meta().ReplaceBuildingUnlockProgression(4, 0);
  progression.Execute();  // nothing to copy into, nothing breaks
  state->RemoveInGameEventWorld();
  // The id exists again, but the state no longer names it. Level 5 reached elsewhere must not leak
  // into this event, which keeps its initial level 1.
  MetaEntity* again = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_island");
  contexts.meta().ReplaceBuildingUnlockProgression(5, 0);
  progression.Execute();
  EXPECT_EQ(again->inGameEventMetrics().data.level, 1) << "outside its world";
}

// An end script that asks for the payment at once.
class CollectNowFunction final : public AbstractVelkScriptFunction {
 public:
  // Only sets the request flag; the payment is left to the collecting system. With no data, no
  // entity argument or an entity of another context the cast gives null and the call does nothing.
  ScriptValue Execute(FunctionData* data) const override {
    entities::Entity* entity = nullptr;
    if (data != nullptr) data->GetArg("entity", entity);
    if (auto* event = dynamic_cast<MetaEntity*>(entity)) event->isCollectInGameEventRewards(true);
    return ScriptValue();
  }
};

// The player inside an event's world, as an entry leaves them.
GameEntity* InEventWorld(GameContext& game, const std::string& eventId) {
  // The current world is set as well as the state, because the return uses the transition
  // configured for that world, which is default for ev_world.
  game.ReplaceWorld("ev_world");
  GameEntity* state = game.CreateEntity();
  state->isActiveGameState(true);
  state->isLevelGameState(true);
  state->AddInGameEventWorld(eventId);
  return state;
}

// The main world asked for through the event world's own transition.
bool ReturnRequested(GameContext& game) {
  for (GameEntity* change : game.GetGroup(GameMatcher::TransitionGameState()).GetEntities<GameEntity>()) {
    // The target state is held through a reference that may be empty, so the pointer is tested
    // before the target's components are read. The components are tested in turn too, before their
    // values are used.
    const GameEntity* next = change->transitionGameState().nextGameStateEntity.Get();
    if (change->isChangeGameState() && change->transitionGameState().id == "default" && next != nullptr &&
        next->isLevelGameState() && next->hasLoadWorld() && next->loadWorld().worldId == "dv_world_main")
      return true;
  }
  return false;
}

TEST_F(InGameEventsTest, AnEventEndingInsideItsWorldSendsThePlayerHomeOnce) {
  GameContext& game = contexts.game();
  InEventWorld(game, "ev_island");
  InGameEventSystems systems(contexts);
  systems.Initialize();
  MetaEntity* island = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_island");
  MetaEntity* plain = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_plain");
  // Both events are past their start here. The island's lies at the clock's first moment, and it
  // runs for a week, so it outlasts the plain event by far.
  SetClock(1767226600);  // both started
  for (int i = 0; i < 60; ++i) Frame(systems);
  ASSERT_EQ(island->inGameEventStatus().value, Status::Started);
  EXPECT_FALSE(ReturnRequested(game)) << "a running event keeps the player";

  // This is 5000 seconds after the start of the plain event. Its end must not move the player,
  // whose state names ev_island.
  SetClock(1767231600);  // only the other event ends
  for (int i = 0; i < 60; ++i) Frame(systems);
  ASSERT_EQ(plain->inGameEventStatus().value, Status::Ended);
  EXPECT_FALSE(ReturnRequested(game)) << "another event's end";

  SetClock(kInGameEventsJan1 + 604800);  // the island's end
  for (int i = 0; i < 60; ++i) Frame(systems);
  ASSERT_EQ(island->inGameEventStatus().value, Status::Ended);
  EXPECT_TRUE(ReturnRequested(game)) << "in the frame of the end";
  EXPECT_EQ(game.GetGroup(GameMatcher::ChangeGameState()).count(), 1u);
  // Replacing the status with the same value presents the end to the system again. The return
  // already pending must keep it from asking for a second one.
  island->ReplaceInGameEventStatus(Status::Ended);  // seen again while the change is pending
  Frame(systems);
  EXPECT_EQ(game.GetGroup(GameMatcher::ChangeGameState()).count(), 1u) << "one return";
  systems.TearDown();
}

TEST_F(InGameEventsTest, OnlyTheFirstEventOfAnEndingBatchIsExaminedForTheReturn) {
  GameContext& game = contexts.game();
  EndInGameEventSystem end(contexts);
  MetaEntity* plain = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_plain");
  MetaEntity* island = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_island");
  InEventWorld(game, "ev_island");
  // The system was built before the events, so it has already gathered their first statuses. This
  // run uses them up, which leaves the next batch with just the two ends set below.
  end.Execute();  // the creations' statuses are not ended
  // The order of these two lines is the order of the batch. The plain event comes first and is not
  // the player's, so the island behind it brings no return until its end is set again on its own.
  plain->ReplaceInGameEventStatus(Status::Ended);
  island->ReplaceInGameEventStatus(Status::Ended);
  end.Execute();
  EXPECT_FALSE(ReturnRequested(game)) << "the second of the batch is not examined";
  island->ReplaceInGameEventStatus(Status::Ended);
  end.Execute();
  EXPECT_TRUE(ReturnRequested(game));

  // Outside any event world an end moves nothing.
  for (GameEntity* entity : game.GetEntities<GameEntity>()) entity->Destroy();
  // The loop above removed the pending change along with the player's state, so a change counted
  // below could only come from this end.
  plain->ReplaceInGameEventStatus(Status::Ended);
  end.Execute();
  EXPECT_EQ(game.GetGroup(GameMatcher::ChangeGameState()).count(), 0u);
}

TEST_F(InGameEventsTest, AnEndScriptThatCollectsAtOnceStillSendsThePlayerHome) {
  VelkScript::Registry().AddFunction<CollectNowFunction>("CollectNow");
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"js({"ev_quick": {
    "InGameEventConfig": {"worldId": "ev_world", "freeEntrance": -1, "onEndScript": "#CollectNow()"},
    "LiveInGameEventConfig": {"startDateEpoch": 1767225600, "duration": 10}}})js"));
  // The event starts at the clock's first moment and lasts 10 seconds, so a clock moved by 10
  // meets its end in the first frame evaluated.
  GameContext& game = contexts.game();
  InEventWorld(game, "ev_quick");
  InGameEventSystems systems(contexts);
  systems.Initialize();
  InGameEventExtensions::CreateEvent(contexts.meta(), "ev_quick");
  SetClock(kInGameEventsJan1 + 10);
  // One frame covers the end, its script, the payment and the removal of the event. The return has
  // to be asked for in that same frame, because afterwards no event entity is left to start it
  // from.
  Frame(systems);
  EXPECT_EQ(Event("ev_quick"), nullptr) << "paid and gone in the frame of its end";
  EXPECT_TRUE(ReturnRequested(game)) << "not left in a world without its event";
  EXPECT_EQ(game.GetGroup(GameMatcher::ChangeGameState()).count(), 1u);
  systems.TearDown();
}

TEST_F(InGameEventsTest, EnterWorldAsksForTheWorldUnlessAChangeIsPending) {
  VelkScript::Registry().AddFunction<EnterWorldVSF>("EnterWorld");
  auto enter = VelkScript::ParseFunction(R"(#EnterWorld("worldId":"ev_world"))");
  // The script hands back the new game state as a plain entity. The cast is unchecked and relies
  // on that entity belonging to the game context.
  auto* state = static_cast<GameEntity*>(enter->Execute(nullptr).As<entities::Entity*>());
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->isLevelGameState());
  EXPECT_EQ(state->loadWorld().worldId, "ev_world");
  // Entering by world id names no event, so the state has no link to one, unlike an entry made
  // through an event.
  EXPECT_FALSE(state->hasInGameEventWorld());
  // The change asked for by the first call is still pending, so the second returns a null value
  // instead of another state.
  EXPECT_EQ(enter->Execute(nullptr).kind(), ScriptValue::Kind::Null);
}

}  // namespace
