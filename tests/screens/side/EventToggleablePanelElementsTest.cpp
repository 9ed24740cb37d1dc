/*
 * Runs the side panel's event buttons, and a few feature buttons, against event, currency and
 * progression entities built by hand. A test creates the entities, gets a button from Make and
 * calls Activated to read the state; after that it changes a component and calls events.Execute,
 * so that the button hears of it. Config records, event status and the current world together
 * decide what a button shows. The fixture remembers each button it makes and deactivates them all
 * before the contexts are reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "game/combat/dungeon_event/DungeonEventEndedPopupProperties.h"
#include "game/world/level/LevelRecord.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/side/EventToggleablePanelElements.h"
#include "screens/side/FeatureToggleablePanelElements.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

using Status = InGameEventStatusComponent_Status;

class EventToggleablePanelElementsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // Both entrance events grant one free entry, so an entered count of 0 is free and a count of 1
    // has to pay. No record exists for dv_dovrin_farm_event, and the missing-record test relies on
    // that.
    ConfigManager::LoadJsonData(R"({
        "dv_treasure_mine_event": {"InGameEventConfig": {"freeEntrance": 1, "entranceFeeCurrency": "treasure_mine_ticket",
                                                         "entranceFeeAmount": 2}},
        "dv_plinko_event": {"InGameEventConfig": {"freeEntrance": 1, "entranceFeeCurrency": "gold",
                                                  "entranceFeeAmount": 1}},
        "trail": {"DungeonEventConfig": {"levels": {"1": {"free": ""}, "2": {"free": ""}, "3": {"free": ""}}}}})");
    contexts.game().SetWorld("dv_world_main");
    // The dungeon event button stores the last rotation it explained in these stats, so they must
    // exist before a tap.
    contexts.meta().SetStats(StatsData{});
    ClearPopups();
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
  }
  void TearDown() override {
    // This also reaches buttons a test has already deactivated, so Deactivated must bear a second
    // call. It runs while the event systems and contexts are still in place.
    for (ToggleablePanelElement* element : active) element->Deactivated();
    events.TearDown();
    events.DeactivateReactiveSystems();
    ClearPopups();
    contexts.Reset();
    EngineTest::TearDown();
  }
  // The shown lists are static and outlive a test. Clearing them before and after lets the size
  // checks count from zero.
  static void ClearPopups() {
    UIViews::Popup::DungeonEventInfo.ClearShown();
    UIViews::Popup::DungeonEventRewards.ClearShown();
    UIViews::Popup::DungeonEventEnded.ClearShown();
  }
  // Returns a button that is wired but not yet activated, so a test can still set further fields
  // or create entities before the first read.
  template <class T>
  T* Make() {
    engine::GameObject* object = engine::GameObject::Create("Button");
    T* element = object->AddComponent<T>();
    // The assignment is compiled only for button types that have a notificationIcon, so one
    // template serves those with and without a badge.
    if constexpr (requires { element->notificationIcon; })
      element->notificationIcon = engine::Ref<engine::GameObject>(engine::GameObject::Create("Badge", object));
    active.push_back(element);
    return element;
  }
  // Builds an event with entered as the number of entries already used. The dates are now, one
  // hour on and two hours on; a teased event counts down to the second and a started one to the
  // third. The status is set by hand and not worked out from the dates, so an Ended event here
  // still has its end ahead of it.
  MetaEntity* Event(const std::string& id, Status status, int32_t entered = 0) {
    MetaEntity* event = contexts.meta().CreateEntity();
    event->AddUniqueId(id);
    event->AddInGameEvent(entered, std::nullopt);
    const DateTime now = LevelRecord::UtcNow();
    event->AddLiveInGameEvent(now, now.AddSeconds(3600), now.AddSeconds(7200));
    event->AddInGameEventStatus(status);
    return event;
  }
  MetaEntity* Currency(const std::string& id, double amount) {
    MetaEntity* currency = contexts.meta().CreateEntity();
    currency->AddUniqueId(id);
    currency->AddCurrency(amount);
    return currency;
  }

  Contexts& contexts = Contexts::sharedInstance();
  Feature events;
  // Holds plain pointers to every button from Make, for TearDown and for the event world test,
  // which activates them all in a loop.
  std::vector<ToggleablePanelElement*> active;
};

TEST_F(EventToggleablePanelElementsTest, TheTreasureMineBadgeCountsFreeEntriesAndHeldTicketsButNeverDiamonds) {
  struct Case {
    const char* name;
    int32_t entered;  // past the one free entry the fee applies
    const char* fee;
    double held;
    Status status;
    bool visible, badge;
  };
  // With an entered count of 1 the free entry is used up and the fee of 2 decides: 2 tickets light
  // the badge, 1 does not, and 100 diamonds do not either. A teaser shows the button without a
  // badge even though a free entry is left, and an ended event hides it.
  const Case cases[] = {
      {"a free entry", 0, "treasure_mine_ticket", 0, Status::Started, true, true},
      {"tickets held", 1, "treasure_mine_ticket", 2, Status::Started, true, true},
      {"too few tickets", 1, "treasure_mine_ticket", 1, Status::Started, true, false},
      {"diamonds held", 1, "diamond", 100, Status::Started, true, false},
      {"teased", 0, "treasure_mine_ticket", 5, Status::Teaser, true, false},
      {"ended", 0, "treasure_mine_ticket", 5, Status::Ended, false, false},
  };
  for (const Case& c : cases) {
    // The fee currency differs from case to case, so the event's record is loaded again with c.fee
    // spliced in, before the button reads it.
    ConfigManager::LoadJsonData(std::string(R"({"dv_treasure_mine_event": {"InGameEventConfig": {"freeEntrance": 1,
        "entranceFeeCurrency": ")") +
                                c.fee + R"(", "entranceFeeAmount": 2}}})");
    MetaEntity* event = Event("dv_treasure_mine_event", c.status, c.entered);
    MetaEntity* currency = Currency(c.fee, c.held);
    auto* element = Make<TreasureMineEventToggleablePanelElement>();
    element->Activated();
    EXPECT_EQ(element->IsVisible(), c.visible) << c.name;
    EXPECT_EQ(element->HasNotification(), c.badge) << c.name;
    EXPECT_EQ(element->notificationIcon->activeSelf(), c.badge) << c.name;
    element->Deactivated();
    // The next case creates entities under the same ids, so these must go first or two would
    // answer to one id.
    event->Destroy();
    currency->Destroy();
  }
}

TEST_F(EventToggleablePanelElementsTest, ATeasedEventCountsToItsStartThenToItsEnd) {
  // The countdown test is the one here that starts the services and gives its button a time text.
  // The services are destroyed in the reverse order at the end.
  AppServices::Initialize();
  GameServices::Initialize();
  MetaEntity* event = Event("dv_treasure_mine_event", Status::Teaser);
  auto* element = Make<TreasureMineEventToggleablePanelElement>();
  element->remainingTime = engine::Ref<ui::Text>(engine::GameObject::Create("Time")->AddComponent<ui::Text>());
  element->Activated();
  // The text is copied before the status changes, so the two countdowns, about 3600 and 7200
  // seconds, can be compared. Their exact wording is not checked, since it depends on the clock.
  const std::string teased = element->remainingTime->text();
  event->ReplaceInGameEventStatus(Status::Started);
  events.Execute();
  const std::string started = element->remainingTime->text();
  EXPECT_FALSE(teased.empty());
  EXPECT_FALSE(started.empty());
  EXPECT_NE(teased, started) << "an hour to the start, two to the end";
  event->Destroy();
  // The refresh is called directly, with the event already destroyed: the button must blank its
  // text, and the later Deactivated must also cope without the entity.
  element->UpdateStatus();
  EXPECT_EQ(element->remainingTime->text(), "") << "no event, no time";
  element->Deactivated();
  GameServices::Destroy();
  AppServices::Destroy();
}

TEST_F(EventToggleablePanelElementsTest, PlinkoLightsOnlyForAFreeEntry) {
  // The 1000 gold covers the entrance fee of 1 many times over, so the badge going out below
  // cannot be put down to a lack of money.
  Currency("gold", 1000);
  MetaEntity* event = Event("dv_plinko_event", Status::Started);
  auto* element = Make<PlinkoEventToggleablePanelElement>();
  element->Activated();
  EXPECT_TRUE(element->HasNotification());
  // An entered count of 1 uses up the single free entry.
  event->ReplaceInGameEvent(1, std::nullopt);
  events.Execute();
  EXPECT_TRUE(element->IsVisible());
  EXPECT_FALSE(element->HasNotification()) << "the gold could pay, but a paid entry is no call to play";
}

TEST_F(EventToggleablePanelElementsTest, TheFarmStaysThroughItsEndTheOthersHide) {
  MetaEntity* farm = Event("dv_dovrin_farm_event", Status::Ended);
  Event("dv_road_board_event", Status::Ended);
  auto* farmButton = Make<DovrinFarmEventToggleablePanelElement>();
  auto* roadButton = Make<RoadBoardEventToggleablePanelElement>();
  farmButton->Activated();
  roadButton->Activated();
  EXPECT_TRUE(farmButton->IsVisible());
  EXPECT_FALSE(farmButton->HasNotification());
  EXPECT_FALSE(roadButton->IsVisible());
  // Destroying the entity counts as a change too: the button learns of it through Execute, with no
  // new Activated.
  farm->Destroy();
  events.Execute();
  EXPECT_FALSE(farmButton->IsVisible()) << "gone with its entity";

  // The event below is Started, so it is the world alone that hides its button.
  contexts.game().ReplaceWorld("dv_world_farm");
  Event("dv_darkest_dungeon_event", Status::Started);
  auto* darkest = Make<DarkestDungeonEventToggleablePanelElement>();
  darkest->Activated();
  EXPECT_FALSE(darkest->IsVisible()) << "event buttons hide in an event world";
}

TEST_F(EventToggleablePanelElementsTest, AButtonWhoseEventHasNoRecordWarnsOnceAndOneNotRunningStaysQuiet) {
  auto* farmButton = Make<DovrinFarmEventToggleablePanelElement>();  // no record in this content
  auto* plinkoButton = Make<PlinkoEventToggleablePanelElement>();    // a record, not running
  farmButton->Activated();
  plinkoButton->Activated();
  farmButton->Deactivated();
  // The second activation repeats the lookup, yet the count below must stay at 1.
  farmButton->Activated();  // looked up again
  EXPECT_FALSE(farmButton->IsVisible());
  EXPECT_FALSE(plinkoButton->IsVisible());
  EXPECT_EQ(log.Count("The side button's event \"dv_dovrin_farm_event\" names nothing"), 1u);
  // This counts the warning for any id, so a message about the plinko button would raise it to 2.
  EXPECT_EQ(log.Count("names nothing"), 1u) << "a record without a running event is no fault";
}

TEST_F(EventToggleablePanelElementsTest, TheDungeonEventBadgeLightsForAPassedLevelWithoutAClaim) {
  struct Case {
    const char* name;
    int32_t passed;
    // Maps a level number to a pair whose first value says whether that level was claimed.
    OrderedMap<int32_t, std::pair<bool, bool>> claims;
    bool badge;
  };
  Case cases[] = {
      {"nothing passed", 0, {}, false},
      {"a passed level missing from the claims", 2, {}, true},
      {"every passed level claimed", 2, {}, false},
      {"a passed level marked unclaimed", 2, {}, true},
  };
  // The indices follow the order of the rows above, so a row put in between shifts them. Case 1
  // passed two levels but holds a claim for level 1 only; case 2 holds both; case 3 lists level 2
  // with false. An absent entry and a false one must both light the badge.
  cases[1].claims[1] = {true, false};
  cases[2].claims[1] = {true, false};
  cases[2].claims[2] = {true, false};
  cases[3].claims[1] = {true, false};
  cases[3].claims[2] = {false, false};
  for (const Case& c : cases) {
    MetaEntity* event = Event("trail", Status::Started);
    event->AddDungeonEventProgression(c.passed, c.claims);
    auto* element = Make<DungeonEventToggleablePanelElement>();
    element->Activated();
    EXPECT_TRUE(element->IsVisible()) << c.name;
    EXPECT_EQ(element->HasNotification(), c.badge) << c.name;
    element->Deactivated();
    event->Destroy();
  }
}

TEST_F(EventToggleablePanelElementsTest, TheDungeonEventShowsItsRulesOnTheFirstTapOfEachRotation) {
  MetaEntity* event = Event("trail", Status::Started);
  event->AddDungeonEventProgression(0, {});
  // The rotation id, not the event id "trail", is what the button compares with lastDungeonEventId
  // to decide whether the rules are due.
  event->AddRotatingInGameEvent("rotation_1", 1);
  auto* element = Make<DungeonEventToggleablePanelElement>();
  element->Activated();
  element->OpenPopup();
  EXPECT_EQ(UIViews::Popup::DungeonEventRewards.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::DungeonEventInfo.Shown().size(), 1u);
  EXPECT_EQ(contexts.meta().stats().data.lastDungeonEventId, "rotation_1");
  element->OpenPopup();
  EXPECT_EQ(UIViews::Popup::DungeonEventRewards.Shown().size(), 2u);
  EXPECT_EQ(UIViews::Popup::DungeonEventInfo.Shown().size(), 1u) << "not again in the same rotation";
  event->ReplaceRotatingInGameEvent("rotation_2", 2);
  // No Execute comes between the replacement and this tap, so OpenPopup has to read the rotation
  // id at the moment it is called.
  element->OpenPopup();
  EXPECT_EQ(UIViews::Popup::DungeonEventInfo.Shown().size(), 2u) << "a new rotation shows the rules again";

  // No level has been passed, so the badge cannot come from an unclaimed reward and must come from
  // the ended status.
  event->ReplaceInGameEventStatus(Status::Ended);
  events.Execute();
  EXPECT_TRUE(element->HasNotification()) << "an ended event waits for its end popup";
  element->OpenPopup();
  EXPECT_EQ(UIViews::Popup::DungeonEventEnded.Shown().size(), 1u);
}

TEST_F(EventToggleablePanelElementsTest, InAnEventWorldOnlyTheExitAndTheBackpackShow) {
  contexts.meta().SetWarehouse({});
  auto* backpack = Make<BackpackToggleablePanelElement>();
  auto* exit = Make<ExitEventToggleablePanelElement>();
  auto* bazaar = Make<BazaarToggleablePanelElement>();
  contexts.meta().SetBazaarMapBuilding(DateTime{}, {}, 0, false);
  struct Case {
    const char* world;  // "" for none
    bool exit, bazaar;
  };
  // Having no world counts as being at home: the bazaar shows and the exit hides, just as on the
  // main island. The buttons are activated again for each case with no Deactivated between, so
  // Activated must be repeatable.
  for (const Case& c :
       {Case{"dv_world_main", false, true}, Case{"dv_world_farm", true, false}, Case{"", false, true}}) {
    if (contexts.game().hasWorld()) contexts.game().RemoveWorld();
    if (*c.world != '\0') contexts.game().SetWorld(c.world);
    for (ToggleablePanelElement* element : active) element->Activated();
    EXPECT_TRUE(backpack->IsVisible()) << c.world;
    EXPECT_EQ(exit->IsVisible(), c.exit) << c.world;
    EXPECT_EQ(bazaar->IsVisible(), c.bazaar) << c.world;
  }
}

}  // namespace
