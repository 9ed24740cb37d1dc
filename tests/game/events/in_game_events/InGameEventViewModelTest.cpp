/*
 * Checks what the in-game event view models show for a given event: entries and fees, levels, art,
 * the state of the daily live button and whether an event's world is filled. The tests create
 * event entities from a small JSON configuration, initialize a view model with an entity, an id or
 * an empty value, and compare its getters. No game loop runs here, so a change reaches a view
 * model only when the test calls its listener, runs the event systems, updates it or initializes
 * it again. Clock and contexts are shared state that the tests set explicitly.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/config/ConfigManager.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/utils/DateTime.h"
#include "game/events/in_game_events/InGameEventCreationSystems.h"
#include "game/events/in_game_events/InGameEventEndPopupProperties.h"
#include "game/events/in_game_events/InGameEventExtensions.h"
#include "game/events/in_game_events/InGameEventTeaserPopupProperties.h"
#include "game/events/in_game_events/InGameEventViewModel.h"
#include "game/events/in_game_events/InGameEventVisualData.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "platform/entities/Group.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/binding/EntityValue.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

namespace {

using Status = InGameEventStatusComponent_Status;

// Only ev_shells has a world, live dates and art; ev_gems and ev_locked leave them out to exercise
// the defaults. The world leads to its levels through buildingData, so the three unlocks of
// ev_levels are what make the maximum level 3.
constexpr const char* kInGameEventViewModelConfig = R"js({
  "ev_shells": {"InGameEventConfig": {"worldId": "ev_world", "freeEntrance": 3, "entranceFeeCurrency": "shell",
                                      "entranceFeeAmount": 10},
                "LiveInGameEventConfig": {"teaserDuration": 600, "startDateEpoch": 1767225700, "duration": 600,
                                          "visualDataPath": "Settings/EventVisuals/dv_grind_event"}},
  "ev_gems": {"InGameEventConfig": {"freeEntrance": 0, "entranceFeeCurrency": "diamond", "entranceFeeAmount": 10}},
  "ev_locked": {"InGameEventConfig": {"freeEntrance": 0, "entranceFeeCurrency": "", "entranceFeeAmount": 10}},
  "ev_world": {"WorldConfig": {"buildingData": "ev_levels"}},
  "ev_levels": {"BuildingUnlockConfig": {"unlocks": [{"requirement": 1}, {"requirement": 2}, {"requirement": 3}]}}
})js";

class InGameEventViewModelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ConfigManager::LoadJsonData(kInGameEventViewModelConfig);
    testing_support::MakeCurrency(contexts, "shell", 4);
    testing_support::MakeCurrency(contexts, "diamond", 30);
  }
  void TearDown() override {
    // Popups keep their shown state outside the contexts, so resetting the contexts would not
    // clear it for the next test.
    UIViews::Popup::IngameEventTeaser.ClearShown();
    UIViews::Popup::IngameEventEnd.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(InGameEventViewModelTest, EntriesPastTheFreeOnesCountBelowZeroAndShowTheFee) {
  MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_shells");
  // Five entries against three free ones give 3 - 5 = -2. The fee is then due in shells, and the 4
  // held do not cover the 10 asked, so the text shows both amounts.
  event->ReplaceInGameEvent(5, std::nullopt);
  InGameEventViewModel model;
  model.Initialize(*event);
  EXPECT_EQ(model.EntranceCount(), -2);
  EXPECT_EQ(model.FreeCount(), 3);
  EXPECT_EQ(model.CurrentState(), InGameEventViewModel::State::Paid);
  EXPECT_EQ(model.EntranceFee(), UIHelper::FormatCurrency("shell", 4) + "/10") << "held, then the fee";
  EXPECT_FALSE(model.CanAfford());
  model.Destroy();

  struct Case {
    std::string id;
    InGameEventViewModel::State state;
    std::string fee;
    bool canAfford;
  };
  // With no free entries ev_gems asks its fee from the first entry on. The fixture holds 30
  // diamonds against a fee of 10, so it is affordable and the text carries the fee alone, without
  // the held amount.
  const Case cases[] = {
      {"ev_gems", InGameEventViewModel::State::Paid, UIHelper::FormatCurrency("diamond", 10), true},
      {"ev_locked", InGameEventViewModel::State::Locked, "", false},
  };
  for (const Case& c : cases) {
    InGameEventViewModel other;
    other.Initialize(*InGameEventExtensions::CreateEvent(contexts.meta(), c.id));
    EXPECT_EQ(other.CurrentState(), c.state) << c.id;
    EXPECT_EQ(other.EntranceFee(), c.fee) << c.id;
    EXPECT_EQ(other.CanAfford(), c.canAfford) << c.id;
    EXPECT_EQ(other.GetStatus(), Status::Started) << "an event without a status";
    other.Destroy();
  }
}

TEST_F(InGameEventViewModelTest, WithoutTheGameServicesTimesStayEmpty) {
  MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_shells");
  event->ReplaceInGameEventStatus(Status::Teaser);
  InGameEventViewModel model;
  model.Initialize(*event);
  EXPECT_EQ(model.RemainingTime(), "") << "no translated units to show";
  EXPECT_EQ(model.GetStatus(), Status::Teaser);
  model.Destroy();
}

TEST_F(InGameEventViewModelTest, TheLastLevelIsCompletedWithNothingFurtherToReach) {
  MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_shells");
  InGameEventViewModel model;
  model.Initialize(*event);
  EXPECT_EQ(model.MaxLevel(), 3);
  // At level 1 the index 1 picks the second unlock, whose requirement is 2. At level 3 that index
  // lies past the last of the three unlocks, which is why the expected value below drops to 0.
  EXPECT_EQ(model.MaxProgression(), 2) << "the step at the current level's index";
  EXPECT_FALSE(model.IsCompleted());
  // The metrics are copied, changed and replaced as a whole, which keeps the other fields. The
  // view model is not told by the replacement alone in this test, hence the direct listener call.
  InGameEventMetricsComponent_Data data = event->inGameEventMetrics().data;
  data.level = 3;
  event->ReplaceInGameEventMetrics(data);
  model.OnInGameEventMetrics(event, data);  // as the frame's event systems call it
  EXPECT_EQ(model.CurrentLevel(), 3) << "the listener refreshes";
  EXPECT_EQ(model.MaxProgression(), 0);
  EXPECT_TRUE(model.IsCompleted());
  model.Destroy();

  InGameEventViewModel none;
  none.Initialize(BindingValue());
  EXPECT_TRUE(none.ID().empty()) << "no event world shown";
  EXPECT_EQ(none.CurrentLevel(), 1);
}

TEST_F(InGameEventViewModelTest, VisualDataReadsItsResourceAndDefaultsWithout) {
  InGameEventVisualDataViewModel empty;
  EXPECT_EQ(empty.MenuBackgroundColor1(), (engine::Color{255, 255, 255, 255}));
  EXPECT_EQ(empty.Icon(), nullptr);
  EXPECT_TRUE(empty.Description1().empty());
  const auto data = InGameEventVisualData::Load("Settings/EventVisuals/dv_grind_event");
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->description2, "UI/events/collect_soda") << "a default term";
  // A missing resource is reported by an empty optional and a log line with its path, not by an
  // exception.
  EXPECT_FALSE(InGameEventVisualData::Load("Settings/EventVisuals/none").has_value());
  EXPECT_TRUE(log.Contains("Asset not found Settings/EventVisuals/none"));
}

TEST_F(InGameEventViewModelTest, AnEventHandedAsItsEntityShowsItAndNamesItsArtByPath) {
  MetaEntity* event = InGameEventExtensions::CreateEvent(contexts.meta(), "ev_shells");
  ASSERT_NE(event, nullptr);
  BoundEntity bound;
  bound.Set(event);
  InGameEventViewModel model;
  model.Initialize(BindingValue(bound.Value()));
  EXPECT_EQ(model.ID(), "ev_shells");
  EXPECT_EQ(model.FreeCount(), 3);
  EXPECT_EQ(model.VisualDataPath(), "Settings/EventVisuals/dv_grind_event") << "what the art's view model loads";
  ASSERT_TRUE(model.VisualData().has_value());
  EXPECT_EQ(model.VisualData()->icon, "Features#event");

  // The same view model is initialized again without a Destroy in between, so whatever the second
  // event lacks must be cleared, not left over from ev_shells.
  model.Initialize(BindingValue(std::string("ev_gems")));
  EXPECT_EQ(model.ID(), "ev_gems");
  EXPECT_EQ(model.VisualDataPath(), "") << "an event without art keeps none of the one before";
  EXPECT_FALSE(model.VisualData().has_value());
  model.Destroy();
}

TEST_F(InGameEventViewModelTest, TheDailyLiveButtonGoesFromLockedToReadyStartedCooldownAndReadyAgain) {
  using State = DailyLiveInGameEventViewModel::State;
  ASSERT_TRUE(ConfigManager::LoadJsonData(
      R"js({"daily": {"DailyLiveInGameEventConfig": {"cooldown": 600, "eventId": "ev_shells"}}})js"));
  // Listeners hear of component changes when these systems execute. That is why a change below is
  // followed by events.Execute() before the button's state is read.
  MetaEventSystems events(contexts);
  DailyLiveInGameEventViewModel model;
  model.Initialize(BindingValue());
  EXPECT_EQ(model.EventId(), "ev_shells");
  EXPECT_EQ(model.GetStatus(), State::Locked) << "before the Event feature";

  UnlockDailyLiveInGameEventSystem unlock(contexts);
  MetaFeatures::EVENT.Unlock();
  unlock.Initialize();
  events.Execute();
  EXPECT_EQ(model.GetStatus(), State::Ready);

  model.StartEvent();
  events.Execute();
  EXPECT_EQ(model.GetStatus(), State::Started) << "its event runs, cooldown or not";
  ASSERT_TRUE(contexts.meta().dailyLiveInGameEvent().cooldown.has_value());

  // Destroying the event leaves the cooldown set by the start, so the button falls from Started to
  // Cooldown and not to Ready. A running event takes precedence over the cooldown when the state
  // is chosen.
  ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "ev_shells")->Destroy();  // collected
  events.Execute();
  EXPECT_EQ(model.GetStatus(), State::Cooldown);
  model.StartEvent();
  events.Execute();
  EXPECT_EQ(model.GetStatus(), State::Started) << "the start itself does not wait for the cooldown";
  ContextsExtensions::GetEntityWithUniqueId(contexts.meta(), "ev_shells")->Destroy();
  events.Execute();

  DailyLiveInGameEventCooldownSystem cooldown(contexts);
  // The clock is put exactly on the cooldown's end, so this also checks that the end itself counts
  // as over.
  engine().wallClock().SetManual(contexts.meta().dailyLiveInGameEvent().cooldown->ToUnixSeconds());
  cooldown.Execute();
  events.Execute();
  EXPECT_EQ(model.GetStatus(), State::Ready) << "the cooldown's end reaches the button";

  model.Destroy();
  EXPECT_EQ(contexts.meta().GetGroup(MetaMatcher::AnyDailyLiveInGameEventListener()).count(), 0u)
      << "its listener goes with it";
  model.Destroy();  // twice, as a view torn down twice
}

TEST_F(InGameEventViewModelTest, AnEventWorldIsFilledOnceItsBoardDateHasCome) {
  const double now = engine().wallClock().Now();
  StatsData stats;
  // ev_shells belongs to ev_world, whose date is two minutes ahead. The date of other_world has
  // passed already and would give a wrong true if the lookup ignored the world.
  stats.dateToFillBoard["ev_world"] = DateTime::FromUnixSeconds(now + 120);
  stats.dateToFillBoard["other_world"] = DateTime::FromUnixSeconds(now - 120);
  WorldInGameEventViewModel model;
  model.Initialize(std::string("ev_shells"));
  EXPECT_FALSE(model.IsFilled()) << "no statistics yet";
  contexts.meta().SetStats(stats);
  // The statistics were set after the first Initialize, so the view model is initialized again to
  // read them.
  model.Initialize(std::string("ev_shells"));
  EXPECT_FALSE(model.IsFilled()) << "its own world's date is still ahead";

  // The clock now stands on the date, but the view model reads it only on frames divisible by 60.
  // The first loop steps off such a frame, so that Update must keep the old answer; the second
  // runs on to the next one, where the answer may change.
  engine().wallClock().SetManual(now + 120);
  while (engine().time().frameCount % 60 == 0) RunFrames(1);
  model.Update();
  EXPECT_FALSE(model.IsFilled()) << "read again only every 60th frame";
  while (engine().time().frameCount % 60 != 0) RunFrames(1);
  model.Update();
  EXPECT_TRUE(model.IsFilled()) << "the date itself counts";

  struct Case {
    BindingValue arg;
    const char* why;
  };
  // By now the statistics are set and the date of ev_world has come, so a false here comes from
  // the argument and not from the time.
  const Case cases[] = {{BindingValue(std::string("ev_gems")), "an event without a world"},
                        {BindingValue(std::string("nothing")), "an unknown event"},
                        {BindingValue(), "no event"}};
  for (const Case& c : cases) {
    WorldInGameEventViewModel other;
    other.Initialize(c.arg);
    EXPECT_FALSE(other.IsFilled()) << c.why;
  }
}

}  // namespace
