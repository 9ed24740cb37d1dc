/*
 * Drives the mini-game and event panels against a small config and the shared entity contexts,
 * with no gameplay systems running. A test puts components on entities by hand, shows a panel by
 * its id, calls the panel's action methods, and reads back the panel's values or the components,
 * tickets and popups it touched. Component changes made after a panel is shown reach it through
 * the event systems, so Flush has to stand between such a change and a check of what the panel
 * displays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/events/fishing/fishing.ecs.h"
#include "generated/game/events/fruit_ninja/fruit_ninja.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "screens/ScreensFixture.h"
#include "screens/events/EventPanels.h"
#include "screens/events/InGameEventInfoPopupProperties.h"
#include "screens/events/MiniGamePanels.h"
#include "support/Currencies.h"
#include "ui/popups/OfferPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

// Both rounds cost two tickets, so one ticket is refused and three leave one. The fruit range runs
// from 3 up to but not including 6, so a round has 3, 4 or 5 fruits.
constexpr const char* kMiniGamePanelsConfig = R"js({
  "fg_fishing_data": {"MiniGameConfig": {"currencyCost": 2, "currency": "fishing_ticket"},
                      "FishingConfig": {"catchableFishCount": 5}},
  "fg_fruitninja_data": {"MiniGameConfig": {"currencyCost": 2, "currency": "fruit_ninja_ticket"},
                         "FruitNinjaConfig": {"minFruitCount": 3, "maxFruitCount": 6}}
})js";

// The six panels of the UI scene, each shown by its id.
class MiniGamePanelsTest : public ScreensTest {
 protected:
  // The contexts are one shared instance, so they are emptied before the ticket currencies are
  // made in them; a later reset would take the currencies away again. Both balances start at zero
  // and a test grants its own tickets.
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kMiniGamePanelsConfig));
    testing_support::MakeCurrency(contexts, "fishing_ticket", 0);
    testing_support::MakeCurrency(contexts, "fruit_ninja_ticket", 0);
    // These popup records are static and outlive a test. Leftover entries would break the checks
    // for an empty list and for exactly one entry.
    UIViews::Popup::IngameEventInfo.ClearShown();
    UIViews::Popup::Offer.ClearShown();
  }
  void TearDown() override {
    UIViews::Popup::IngameEventInfo.ClearShown();
    UIViews::Popup::Offer.ClearShown();
    ScreensTest::TearDown();
    contexts.Reset();
  }
  // Shows the panel, waits for the UI to settle, then looks for T beneath the screen control's
  // object. Nothing but the caller ties the id to T, so the two have to name the same panel.
  template <class T>
  T& Show(const std::string& id) {
    control->ShowPanel(id, {});
    Settle();
    T* panel = control->gameObject()->GetComponentInChildren<T>(true);
    EXPECT_NE(panel, nullptr) << id;
    return *panel;
  }
  double Held(const char* id) { return CurrencyExtensions::GetCurrency(contexts.meta(), id); }
  // Hands the game context's changes to the panels' listeners, as the frame's event systems do.
  void Flush() {
    // The listeners are called first and the UI settles afterwards, so what they changed is in
    // place when Flush returns.
    events.Execute();
    Settle();
  }

  // Must stay above events, which is built from it: members are initialised in the order they are
  // declared.
  Contexts& contexts = Contexts::sharedInstance();
  GameEventSystems events{contexts};
};

// The panel raises the start flag once it has taken the tickets. The session, which is what makes
// a round count as running, is added by the test itself.
TEST_F(MiniGamePanelsTest, FishingStartsARoundOnlyWithTheTicketsAndCountsTheCatch) {
  GameEntity* scene = contexts.game().CreateEntity();
  scene->isFishing(true);
  FishingPanel& panel = Show<FishingPanel>("fishing_panel");
  EXPECT_EQ(panel.FishingEventID(), "dv_fishing_event");
  EXPECT_FALSE(panel.IsFishing());
  EXPECT_EQ(panel.InHookAmount(), 0);
  EXPECT_EQ(panel.MaxAmount(), 5) << "the limit shows before a round";

  CurrencyExtensions::SetCurrency(contexts.meta(), "fishing_ticket", 1);
  panel.StartFishing();
  EXPECT_FALSE(scene->isStartFishing()) << "one ticket short: nothing happens";
  EXPECT_DOUBLE_EQ(Held("fishing_ticket"), 1);

  CurrencyExtensions::SetCurrency(contexts.meta(), "fishing_ticket", 3);
  panel.StartFishing();
  EXPECT_TRUE(scene->isStartFishing());
  EXPECT_DOUBLE_EQ(Held("fishing_ticket"), 1);

  // Lowered by hand so that a second start would show as the flag going up again.
  scene->isStartFishing(false);
  // The hook amount is the sum of the counts, 2 + 1 = 3, not the number of entries.
  scene->AddFishingSession(OrderedMap<std::string, int32_t>{{"a", 2}, {"b", 1}}, DateTime{});
  Flush();
  EXPECT_TRUE(panel.IsFishing());
  EXPECT_EQ(panel.InHookAmount(), 3);
  // Five tickets would pay for two rounds, so the refusal can only come from the running session.
  CurrencyExtensions::SetCurrency(contexts.meta(), "fishing_ticket", 5);
  panel.StartFishing();
  EXPECT_FALSE(scene->isStartFishing()) << "a round under way is not paid again";
  EXPECT_DOUBLE_EQ(Held("fishing_ticket"), 5);
  scene->RemoveFishingSession();
  Flush();
  EXPECT_FALSE(panel.IsFishing());
  EXPECT_EQ(panel.InHookAmount(), 0);
}

TEST_F(MiniGamePanelsTest, FruitSlicingDrawsARoundFromTheRangeWithoutItsTop) {
  GameEntity* scene = contexts.game().CreateEntity();
  scene->isFruitNinja(true);
  FruitNinjaPanel& panel = Show<FruitNinjaPanel>("fruit_ninja_panel");
  EXPECT_EQ(panel.EventID(), "dv_fruitninja_event");
  EXPECT_FALSE(panel.IsActive());
  EXPECT_EQ(panel.Score(), "0");
  panel.StartMiniGame();
  EXPECT_FALSE(scene->hasFruitNinjaSession()) << "no tickets: nothing happens";

  // Indexed by the number of fruits drawn. The two range assertions run before it is used, so the
  // index stays between 3 and 5.
  std::vector<int> seen(8, 0);
  // The draw is random, so both ends are looked for over many rounds. If the three counts are
  // equally likely, the chance of missing a given one 60 times is (2/3)^60, about 3 in 100
  // billion.
  for (int round = 0; round < 60; ++round) {
    CurrencyExtensions::SetCurrency(contexts.meta(), "fruit_ninja_ticket", 2);
    panel.StartMiniGame();
    ASSERT_TRUE(scene->hasFruitNinjaSession());
    const FruitNinjaSessionComponent& session = scene->fruitNinjaSession();
    ASSERT_GE(session.remainingFruits, 3);
    ASSERT_LT(session.remainingFruits, 6);
    ++seen[static_cast<size_t>(session.remainingFruits)];
    EXPECT_FLOAT_EQ(session.timerToNextFruit, 0);
    EXPECT_DOUBLE_EQ(Held("fruit_ninja_ticket"), 0);
    // The price is in hand again, so an untouched balance proves that the running session stopped
    // the second start.
    CurrencyExtensions::SetCurrency(contexts.meta(), "fruit_ninja_ticket", 2);
    panel.StartMiniGame();
    EXPECT_DOUBLE_EQ(Held("fruit_ninja_ticket"), 2) << "one round at a time";
    // Without this the next pass could not start a round.
    scene->RemoveFruitNinjaSession();
  }
  EXPECT_GT(seen[3], 0);
  EXPECT_GT(seen[5], 0);

  scene->AddFruitNinjaSession(0, 3, 4.5, DateTime{});
  Flush();
  EXPECT_TRUE(panel.IsActive());
  EXPECT_EQ(panel.Score(), "4.5");
}

TEST_F(MiniGamePanelsTest, TheWaveCounterStopsAtTheLastWaveAndTheTimersRoundUp) {
  GameContext& game = contexts.game();
  // The third argument is the wave index, 0 here and shown as wave 1; the fourth is the wait
  // before the next wave.
  GameEntity* spawner = game.SetEnemySpawner(2, 0.5f, 0, 2.1f);
  std::vector<DungeonConfigComponent_EnemyData> waves(3);
  for (auto& wave : waves) {
    // Four enemies at 1.5 s each give the wave duration of 6.
    wave.amount = 4;
    wave.spawnDuration = 1.5f;
  }
  spawner->AddEnemySpawnerInfo(waves, {});
  DungeonLevelPanel& panel = Show<DungeonLevelPanel>("dungeon_level_panel");
  EXPECT_EQ(panel.MaxWave(), 3);
  EXPECT_EQ(panel.CurrentWave(), 1);
  EXPECT_EQ(panel.CurrentState(), DungeonLevelPanel::State::WaitingForNextWave);
  EXPECT_FLOAT_EQ(panel.RemainingTimeUntilNextWave(), 3) << "2.1 s left shows 3";
  EXPECT_FLOAT_EQ(panel.WaveDuration(), 6);
  EXPECT_FLOAT_EQ(panel.PassedTimeInWave(), 3) << "1.5 x 2 spawned + 0.5, rounded down";

  // The timers follow every tenth frame without a change of the spawner.
  spawner->enemySpawner().remainingTimeUntilNextWave = 0;
  Flush();
  EXPECT_EQ(panel.CurrentState(), DungeonLevelPanel::State::InWave);

  // Index 3 lies one past the three waves and would read as wave 4 without the cap.
  game.ReplaceEnemySpawner(0, 0, 3, 0);
  Flush();
  EXPECT_EQ(panel.CurrentWave(), 3) << "never past the last wave";
  EXPECT_EQ(panel.CurrentState(), DungeonLevelPanel::State::WaitingForEnemies);
}

TEST_F(MiniGamePanelsTest, TheEventInformationOpensOnlyInsideAnEventWorld) {
  EventProgressionPanel& panel = Show<EventProgressionPanel>("event_progression_panel");
  panel.OpenInfoPopup();
  EXPECT_TRUE(UIViews::Popup::IngameEventInfo.Shown().empty());

  MetaEntity* event = contexts.meta().CreateEntity();
  event->AddUniqueId("dv_grind_event");
  // The world carries the same id as the event's meta entity, but its state is not active yet, so
  // this press must open nothing either.
  GameEntity* world = contexts.game().SetInGameEventWorld("dv_grind_event");
  panel.OpenInfoPopup();
  EXPECT_TRUE(UIViews::Popup::IngameEventInfo.Shown().empty()) << "a state not yet active";
  world->isActiveGameState(true);
  panel.OpenInfoPopup();
  // Exactly one entry also shows that the two earlier presses left nothing behind.
  ASSERT_EQ(UIViews::Popup::IngameEventInfo.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::IngameEventInfo.Shown().back().eventId, "dv_grind_event");
}

TEST_F(MiniGamePanelsTest, TheFarmPanelOffersTheSpawnBoosterAndShowsItRunning) {
  DovrinFarmEventPanel& panel = Show<DovrinFarmEventPanel>("dovrin_farm_event_panel");
  EXPECT_FALSE(panel.PurchasedBooster());
  // Kept alive by another component, as an entity that loses only the booster is.
  contexts.game().SetWorldSpawnTimeBooster(0.5f)->AddUniqueId("booster");
  Flush();
  EXPECT_TRUE(panel.PurchasedBooster());
  contexts.game().worldSpawnTimeBoosterEntity()->RemoveWorldSpawnTimeBooster();
  Flush();
  EXPECT_FALSE(panel.PurchasedBooster());
  panel.OpenBoosterPopup();
  ASSERT_EQ(UIViews::Popup::Offer.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Offer.Shown().back().id, "dv_iap_df_event_spawn_boost");
  EXPECT_NE(Show<DiamondMinePanel>("diamond_mine_panel").gameObject(), nullptr);
}

}  // namespace
