/*
 * Exercises the state view of a map building, the two context widgets and the purchase functions
 * behind them, on the shared contexts. A test creates a building entity from the JSON config, puts
 * flags or a construction time on it, and lets the generated event systems carry the change to the
 * listeners. What the player would see is then read from active game objects, texts and the lists
 * of shown popups, and what was spent from the currency balances. Views are wired by hand before
 * they are shown, and a change made after that needs an Events() call before the display is
 * checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/map/map_buildings/MapBuildingContextUIObject.h"
#include "game/map/map_buildings/MapBuildingExtensions.h"
#include "game/map/map_buildings/MapBuildingViewController.h"
#include "game/map/map_buildings/PremiumLandMapBuildingContextUIObject.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/map/map_buildings/map_buildings.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "support/Currencies.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

// "mill" skips at 20 diamonds per 80 s; "cheap" rounds to 0 near its end;
// "fixed" cannot be skipped.
constexpr const char* kMapBuildingViewsConfig = R"json({
  "mill": {"Info": {"name": "Mill"}, "MapBuildingConfig": {"unlockLevel": 2, "buildDuration": 80,
    "buildCost": 10, "buildCostCurrency": "gold", "buildSkipCost": 20, "buildSkipCostCurrency": "diamond"}},
  "cheap": {"MapBuildingConfig": {"unlockLevel": 1, "buildDuration": 100, "buildSkipCost": 1,
    "buildSkipCostCurrency": "diamond"}},
  "fixed": {"MapBuildingConfig": {"unlockLevel": 1, "buildDuration": 60, "buildSkipCost": -1}},
  "high": {"MapBuildingConfig": {"unlockLevel": 9, "buildDuration": 60}},
  "dv_map_building_premiumland": {"MapBuildingConfig": {"unlockLevel": 7}}
})json";

// The contexts are a shared singleton, so the fixture resets them both before and after a test.
// Without that, buildings, currencies and player state would carry over into the next test.
class MapBuildingViews : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ConfigManager::LoadJsonData(kMapBuildingViewsConfig);
    testing_support::MakeCurrency(contexts, "gold", 100);
    testing_support::MakeCurrency(contexts, "diamond", 50);
    // Level 5 is enough for the configured levels of "mill" (2), "cheap" (1) and "fixed" (1), so
    // level plays no part unless a test replaces it.
    meta().SetPlayerLevel(5);
    meta().SetStats(StatsData{});
    meta().SetMapProgression(0, 0);
    // Both systems are created after the reset above and destroyed before the one in TearDown, so
    // neither lives across a reset of the contexts it was built on.
    gameEvents = std::make_unique<GameEventSystems>(contexts);
    metaEvents = std::make_unique<MetaEventSystems>(contexts);
  }
  // The listeners hear of the changes.
  void Events() {
    gameEvents->Execute();
    metaEvents->Execute();
  }
  void TearDown() override {
    gameEvents.reset();
    metaEvents.reset();
    // The popups' records of what was shown belong to UIViews and not to this fixture. A popup
    // left in them would be counted by the next test that checks their size.
    UIViews::Popup::ShopConfirmation.ClearShown();
    UIViews::Popup::Shop.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  GameContext& game() { return contexts.game(); }
  MetaContext& meta() { return contexts.meta(); }
  GameEntity* Building(const std::string& id) {
    GameEntity* building = game().CreateEntity();
    building->AddConfigId(id);
    // The counter keeps unique ids apart even when a test makes several buildings from one config:
    // two mills become "b_mill1" and "b_mill2". GoogleTest builds a new fixture for each test, so
    // the count starts from 0 again.
    building->AddUniqueId("b_" + id + std::to_string(++created));
    building->isMapBuilding(true);
    return building;
  }
  engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->SetParent(&parent);
    return child;
  }
  // Works for any status component with a field s of the given status type, so the normal widget
  // and the premium land widget share it. Each entry gets its own child object, which the widget
  // can switch on or off.
  template <class TEntry, class TStatus>
  engine::Ref<TEntry> Entry(engine::GameObject& parent, TStatus status) {
    auto* entry = Child(parent, "Status")->template AddComponent<TEntry>();
    entry->s = status;
    return engine::Ref<TEntry>(entry);
  }
  // A widget with a state object per status, a bar, texts and a skip button.
  MapBuildingContextUIObject* Widget(GameEntity* building) {
    engine::GameObject* root = engine::GameObject::Create("MapBuildingContextUI");
    auto* widget = root->AddComponent<MapBuildingContextUIObject>();
    using S = MapBuildingContextUIObject::Status;
    for (S s : {S::Locked, S::Building, S::Ready, S::Built, S::ReadyToBuild})
      widget->statusData.push_back(Entry<MapBuildingStatusData>(*root, s));
    widget->bar = engine::Ref<ui::Image>(Child(*root, "Bar")->AddComponent<ui::Image>());
    widget->text = engine::Ref<ui::Text>(Child(*root, "Time")->AddComponent<ui::Text>());
    widget->skipButton = engine::Ref<engine::GameObject>(Child(*root, "Skip"));
    widget->skipCost = engine::Ref<ui::Text>(Child(*root, "Cost")->AddComponent<ui::Text>());
    widget->unlockLevel = engine::Ref<ui::Text>(Child(*root, "Level")->AddComponent<ui::Text>());
    // Show comes after the wiring because it already fills the widget in: tests read the texts,
    // the bar and the skip button straight after this helper, without an Events() call.
    widget->Show(building);
    return widget;
  }
  // Joins the names of the active state objects instead of returning the first one. If Locked and
  // Building were both on, the result would be "LockedBuilding" and the comparison would fail, so
  // one check covers both the right state and its being the single one.
  static std::string ActiveStatus(const MapBuildingContextUIObject& widget) {
    std::string active;
    for (const auto& entry : widget.statusData)
      if (entry->gameObject()->activeSelf())
        active += *MapBuildingContextUIObject::StatusNames().NameOf(static_cast<int32_t>(entry->s));
    return active;
  }
  double Diamonds() { return CurrencyExtensions::GetCurrency(meta(), "diamond"); }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<GameEventSystems> gameEvents;
  std::unique_ptr<MetaEventSystems> metaEvents;
  int created = 0;
};

// Walks one building through its whole life: no state component, in progress, ready, built. The
// view has to switch the old object off as well as the new one on.
TEST_F(MapBuildingViews, TheBuildingViewShowsOneStateObjectAtATime) {
  GameEntity* building = Building("mill");
  engine::GameObject* root = engine::GameObject::Create("Mill");
  auto* view = root->AddComponent<MapBuildingViewController>();
  view->brokenBuilding = engine::Ref<engine::GameObject>(Child(*root, "Broken"));
  view->buildingInProgress = engine::Ref<engine::GameObject>(Child(*root, "InProgress"));
  view->buildingReady = engine::Ref<engine::GameObject>(Child(*root, "Ready"));
  view->buildingBuilt = engine::Ref<engine::GameObject>(Child(*root, "Built"));
  view->Link(building, game());
  view->Show();
  // Concatenates the names of all active objects, so two objects shown together give a string that
  // matches none of the expected ones.
  const auto shown = [&] {
    std::string names;
    for (engine::GameObject* o : {view->brokenBuilding.get(), view->buildingInProgress.get(), view->buildingReady.get(),
                                  view->buildingBuilt.get()})
      if (o->activeSelf()) names += o->name();
    return names;
  };
  // A building with none of the three states counts as broken. This is read without Events(), so
  // Show must set the first state by itself.
  EXPECT_EQ(shown(), "Broken");
  building->AddMapBuildingInProgress(30);
  Events();
  EXPECT_EQ(shown(), "InProgress");
  // The old state is removed and the new one added before a single Events() call, so the view is
  // checked against the finished transition and not the moment between the two.
  building->RemoveMapBuildingInProgress();
  building->isMapBuildingReady(true);
  Events();
  EXPECT_EQ(shown(), "Ready");
  building->isMapBuildingReady(false);
  building->isMapBuildingBuilt(true);
  Events();
  EXPECT_EQ(shown(), "Built");
  view->Hide();
  // Hide has to take the view's listener off the entity. The building outlives the view, and a
  // listener left behind would still be called for it.
  EXPECT_FALSE(building->hasMapBuildingBuiltListener());
}

// The widget's state depends on the building's flags and on the player's level together. Level 1
// is below the 2 that "mill" needs, so the same ready-to-build flag gives Locked first and
// ReadyToBuild once the level is 2.
TEST_F(MapBuildingViews, TheWidgetFollowsTheBuildingsStates) {
  meta().ReplacePlayerLevel(1);
  GameEntity* mill = Building("mill");
  MapBuildingContextUIObject* widget = Widget(mill);
  EXPECT_EQ(ActiveStatus(*widget), "") << "not listed by an open area";
  // The level text is filled from the config even while no state object is active.
  EXPECT_EQ(widget->unlockLevel->text(), "LVL 2");
  mill->isReadyToBuildMapBuilding(true);
  Events();
  EXPECT_EQ(ActiveStatus(*widget), "Locked") << "below its level";
  meta().ReplacePlayerLevel(2);
  // The flag goes off and on again so that the building itself changes after the level did, which
  // gives its listener something to react to with the new level in place.
  mill->isReadyToBuildMapBuilding(false);
  mill->isReadyToBuildMapBuilding(true);
  Events();
  EXPECT_EQ(ActiveStatus(*widget), "ReadyToBuild");
  mill->AddMapBuildingInProgress(80);
  Events();
  EXPECT_EQ(ActiveStatus(*widget), "Building");
  mill->RemoveMapBuildingInProgress();
  mill->isMapBuildingReady(true);
  Events();
  EXPECT_EQ(ActiveStatus(*widget), "Ready");
  widget->Hide();
  EXPECT_FALSE(mill->hasReadyToBuildMapBuildingListener());
}

// With 40 of 80 seconds left the bar stands at 40 / 80 = 0.5 and the skip costs 20 * 40 / 80 = 10
// diamonds. The text shows the whole seconds left plus one: 40 gives "00:41" and 0.25 gives
// "00:01".
TEST_F(MapBuildingViews, TheCountdownShowsASecondMoreAndTheShrinkingSkipCost) {
  GameEntity* mill = Building("mill");
  mill->AddMapBuildingInProgress(40);
  MapBuildingContextUIObject* widget = Widget(mill);
  EXPECT_EQ(widget->text->text(), "00:41");
  EXPECT_NEAR(widget->bar->fillAmount(), 0.5, 1e-6);
  EXPECT_TRUE(widget->skipButton->activeSelf());
  // Searches for the number instead of comparing the whole text, because the cost label may hold
  // more than the digits.
  EXPECT_NE(widget->skipCost->text().find("10"), std::string::npos) << widget->skipCost->text();
  mill->ReplaceMapBuildingInProgress(0.25);
  Events();
  EXPECT_EQ(widget->text->text(), "00:01") << "never 0 while it runs";

  // A skip cost of -1 in the config marks a building that cannot be skipped, and the widget hides
  // the button for it even though construction is running.
  GameEntity* fixed = Building("fixed");
  fixed->AddMapBuildingInProgress(30);
  EXPECT_FALSE(Widget(fixed)->skipButton->activeSelf()) << "a building that cannot be skipped";
}

// Covers the three ways a skip can go: ask first, pay at once because confirmations are off, or
// finish at once because the price is 0. The last one goes through without a question although
// confirmations are on.
TEST_F(MapBuildingViews, SkippingAsksFirstUnlessItIsFreeOrConfirmationsAreOff) {
  struct Case {
    const char* id;
    double remaining;
    bool confirmationsOff;
    bool asks;
    double diamondsSpent;
  };
  // The price shrinks with the time left. For "mill" it is 20 * 40 / 80 = 10 diamonds, and for
  // "cheap" it is 1 * 40 / 100 = 0.4, which rounds to 0.
  const Case cases[] = {
      {"mill", 40, false, true, 0},  // paid on the confirmation's yes
      {"mill", 40, true, false, 10},
      {"cheap", 40, false, false, 0},  // rounds to 0: "Free"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + std::string(c.confirmationsOff ? " off" : ""));
    StatsData stats;
    stats.disableConfirmationPopup = c.confirmationsOff;
    meta().ReplaceStats(stats);
    // The first case leaves a confirmation in the list, so it is emptied here to let the size
    // check below count this case's popup alone.
    UIViews::Popup::ShopConfirmation.ClearShown();
    GameEntity* building = Building(c.id);
    building->AddMapBuildingInProgress(c.remaining);
    MapBuildingContextUIObject* widget = Widget(building);
    if (std::string(c.id) == "cheap") {
      EXPECT_EQ(widget->skipCost->text(), "UI/general/free");
    }
    const double before = Diamonds();
    widget->SkipBuild();
    EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), c.asks ? 1u : 0u);
    EXPECT_DOUBLE_EQ(before - Diamonds(), c.diamondsSpent);
    // A skip does not remove the in-progress component, it sets the remaining time to 0. While the
    // popup waits for an answer the time must still be untouched.
    EXPECT_EQ(building->mapBuildingInProgress().remainingTime == 0, !c.asks);
    if (c.asks) {
      const ShopConfirmationPopupProperties& asked = UIViews::Popup::ShopConfirmation.Shown().back();
      EXPECT_EQ(asked.description, "<color=orange>Mill</color>");
      // The cost is a function and not a stored number, so it is worked out again at each call: 10
      // diamonds now, and 0 after the purchase has brought the remaining time to 0.
      EXPECT_EQ(asked.dynamicCost(), (std::pair<std::string, double>{"diamond", 10}));
      // Stands for the player's yes. Payment and skip both happen inside this callback, since
      // opening the popup spent nothing.
      asked.purchase();
      EXPECT_DOUBLE_EQ(before - Diamonds(), 10);
      EXPECT_EQ(building->mapBuildingInProgress().remainingTime, 0);
      EXPECT_EQ(asked.dynamicCost(), (std::pair<std::string, double>{"diamond", 0})) << "nothing left to skip";
    }
    building->isDestroyed(true);
  }
}

// The skip costs 10 diamonds and the player has 3. The balance is checked before the question, so
// the shop opens instead of the confirmation, and both the diamonds and the 40 seconds stay as
// they were.
TEST_F(MapBuildingViews, ASkipThePlayerCannotPayOpensTheShopAndSpendsNothing) {
  CurrencyExtensions::SetCurrency(meta(), "diamond", 3);
  GameEntity* mill = Building("mill");
  mill->AddMapBuildingInProgress(40);
  Widget(mill)->SkipBuild();
  EXPECT_DOUBLE_EQ(Diamonds(), 3);
  EXPECT_DOUBLE_EQ(mill->mapBuildingInProgress().remainingTime, 40);
  EXPECT_TRUE(UIViews::Popup::ShopConfirmation.Shown().empty());
  EXPECT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
  // A construction over by the time a confirmation says yes costs nothing.
  mill->RemoveMapBuildingInProgress();
  // SpeedUp has to look for a running construction itself, because the building can finish while
  // the popup is open. Without an in-progress component it answers Refused and not NotAffordable.
  EXPECT_EQ(MapBuildingExtensions::SpeedUp(contexts, *mill), MapBuildingExtensions::PurchaseResult::Refused);
  EXPECT_DOUBLE_EQ(Diamonds(), 3);
}

// Building at once has two prices in two currencies. If one were taken before the other was
// checked, a player short of diamonds would lose the gold and get no building, so a failed case
// must leave both balances whole.
TEST_F(MapBuildingViews, BuildingAtOnceChecksBothPricesBeforeSpendingEither) {
  struct Case {
    double gold;
    double diamonds;
    MapBuildingExtensions::PurchaseResult result;
  };
  using R = MapBuildingExtensions::PurchaseResult;
  // Build cost 10 gold, whole skip 20 diamonds.
  const Case cases[] = {{100, 50, R::Done}, {5, 50, R::NotAffordable}, {100, 19, R::NotAffordable}};
  // The second case is 5 gold short and the third a single diamond short, 19 against 20. Each
  // lacks one currency and has plenty of the other, so neither check can hide behind the other.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.diamonds) + " diamonds");
    CurrencyExtensions::SetCurrency(meta(), "gold", c.gold);
    CurrencyExtensions::SetCurrency(meta(), "diamond", c.diamonds);
    GameEntity* mill = Building("mill");
    mill->isReadyToBuildMapBuilding(true);
    EXPECT_EQ(MapBuildingExtensions::BuildInstantly(contexts, *mill), c.result);
    const bool done = c.result == R::Done;
    EXPECT_DOUBLE_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), done ? c.gold - 10 : c.gold);
    EXPECT_DOUBLE_EQ(Diamonds(), done ? c.diamonds - 20 : c.diamonds);
    // Success leaves a construction in progress with 0 seconds to go, just as a paid skip does. A
    // failed attempt must not start one.
    EXPECT_EQ(mill->hasMapBuildingInProgress(), done);
    if (done) {
      EXPECT_EQ(mill->mapBuildingInProgress().remainingTime, 0);
    }
    mill->isDestroyed(true);
  }
  // A building without a skip price cannot be finished at once either. The answer is Refused,
  // which tells it apart from a price the player cannot meet.
  GameEntity* fixed = Building("fixed");
  fixed->isReadyToBuildMapBuilding(true);
  EXPECT_EQ(MapBuildingExtensions::BuildInstantly(contexts, *fixed), R::Refused) << "cannot be skipped";
}

// The area index counts from 0, so the third area is index 2. Below that the widget shows nothing,
// whatever the level or built flag. From there on, a built land shows Built, and an unbuilt one
// shows Locked under level 7 and nothing from level 7 up.
TEST_F(MapBuildingViews, ThePremiumLandWidgetShowsNothingBeforeTheThirdArea) {
  GameEntity* land = Building("dv_map_building_premiumland");
  engine::GameObject* root = engine::GameObject::Create("PremiumLandMapBuildingContextUI");
  auto* widget = root->AddComponent<PremiumLandMapBuildingContextUIObject>();
  using S = PremiumLandMapBuildingContextUIObject::Status;
  for (S s : {S::Locked, S::Built}) widget->statusData.push_back(Entry<PremiumLandStatusData>(*root, s));
  widget->unlockLevel = engine::Ref<ui::Text>(Child(*root, "Level")->AddComponent<ui::Text>());
  widget->Show(land);
  EXPECT_EQ(widget->unlockLevel->text(), "LVL 7");
  struct Case {
    int32_t index;
    int32_t level;
    bool built;
    S status;
  };
  // The second case has a built land and level 20 but index 1, which shows that the area is tested
  // before the rest. The third and fourth sit on both sides of the level limit, 6 and 7.
  const Case cases[] = {{1, 1, false, S::None},
                        {1, 20, true, S::None},
                        {2, 6, false, S::Locked},
                        {2, 7, false, S::None},
                        {3, 9, true, S::Built}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " at level " + std::to_string(c.level));
    meta().ReplacePlayerLevel(c.level);
    land->isMapBuildingBuilt(c.built);
    meta().ReplaceMapProgression(c.index, 0);
    Events();
    EXPECT_EQ(widget->status, c.status);
    // No entry carries None, so for that status this demands that both state objects are off.
    for (const auto& entry : widget->statusData) EXPECT_EQ(entry->gameObject()->activeSelf(), entry->s == c.status);
  }
  widget->Hide();
  // The widget also listens to the map progression entity in the meta context, not just to the
  // land, and Hide has to undo that registration too.
  EXPECT_FALSE(meta().mapProgressionEntity()->hasMapProgressionListener());
}

}  // namespace
