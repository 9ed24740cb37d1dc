/*
 * Drives the side panel's dungeon button against live ECS contexts and checks when it is visible,
 * which of its locked and unlocked children is active, and when its badge lights. A test sets
 * world, level and tickets first and then calls Activated, which reads that state at once. Later
 * component changes reach the button when events.Execute runs the generated event systems. Opened
 * popups land in a static list, so the fixture clears it around every test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/side/DungeonToggleablePanelElement.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

class DungeonToggleablePanelElementTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // The lock test depends on the 5: it expects the text "LVL 5", a locked button at level 4 and
    // an open one at level 5.
    ConfigManager::LoadJsonData(R"({"combat_config": {"CombatConfig": {"dungeonUnlockLevel": 5}},
        "dungeon_ticket": {"CurrencyConfig": {}}})");
    engine::GameObject* object = engine::GameObject::Create("Dungeon");
    element = object->AddComponent<DungeonToggleablePanelElement>();
    // These references are filled by hand and must be in place before Activated, which switches
    // the child objects on and off.
    element->lockedState = engine::Ref<engine::GameObject>(engine::GameObject::Create("Locked", object));
    element->unlockedState = engine::Ref<engine::GameObject>(engine::GameObject::Create("Unlocked", object));
    element->notification = engine::Ref<engine::GameObject>(engine::GameObject::Create("Badge", object));
    element->unlockLevel = engine::Ref<ui::Text>(engine::GameObject::Create("Level", object)->AddComponent<ui::Text>());
    UIViews::Popup::DungeonStart.ClearShown();
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
  }
  void TearDown() override {
    // The button lets go of its listeners while the entities that carry them still exist;
    // contexts.Reset comes later. The badge test has already deactivated the button by then, so a
    // second call must do no harm.
    element->Deactivated();
    events.TearDown();
    events.DeactivateReactiveSystems();
    UIViews::Popup::DungeonStart.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  MetaEntity* Tickets(double amount) {
    MetaEntity* tickets = contexts.meta().CreateEntity();
    tickets->AddUniqueId("dungeon_ticket");
    tickets->AddCurrency(amount);
    return tickets;
  }

  // The contexts are shared by the whole process, so entities would leak into the next test
  // without the resets in SetUp and TearDown.
  Contexts& contexts = Contexts::sharedInstance();
  DungeonToggleablePanelElement* element = nullptr;
  Feature events;
};

TEST_F(DungeonToggleablePanelElementTest, ShownOnlyOnTheMainIsland) {
  struct Case {
    const char* world;  // "" for none
    bool visible;
  };
  contexts.meta().SetPlayerLevel(7);
  for (const Case& c : {Case{"dv_world_main", true}, Case{"dv_world_dungeon", false}, Case{"", false}}) {
    // The third case must leave no world at all, not a world with an empty name, so removing and
    // setting are separate steps.
    if (contexts.game().hasWorld()) contexts.game().RemoveWorld();
    if (*c.world != '\0') contexts.game().SetWorld(c.world);
    element->Activated();
    EXPECT_EQ(element->IsVisible(), c.visible) << c.world;
  }
}

TEST_F(DungeonToggleablePanelElementTest, LockedBelowTheDungeonsLevelItOpensNothingUntilTheLevelIsReached) {
  contexts.game().SetWorld("dv_world_main");
  contexts.meta().SetPlayerLevel(4);
  element->Activated();
  EXPECT_EQ(element->unlockLevel->text(), "LVL 5");
  EXPECT_TRUE(element->lockedState->activeSelf());
  EXPECT_FALSE(element->unlockedState->activeSelf());
  element->OpenPopup();
  EXPECT_TRUE(UIViews::Popup::DungeonStart.Shown().empty());

  // Level 5 equals the unlock level, so the bound is inclusive.
  contexts.meta().ReplacePlayerLevel(5);
  events.Execute();
  EXPECT_FALSE(element->lockedState->activeSelf()) << "heard the level";
  EXPECT_TRUE(element->unlockedState->activeSelf());
  element->OpenPopup();
  EXPECT_EQ(UIViews::Popup::DungeonStart.Shown().size(), 1u);
}

TEST_F(DungeonToggleablePanelElementTest, TheBadgeShowsABoughtOrFreeTicketEvenWhileLocked) {
  contexts.game().SetWorld("dv_world_main");
  contexts.meta().SetPlayerLevel(1);
  MetaEntity* tickets = Tickets(0);
  MetaEntity* progression = contexts.meta().SetDungeonProgression(1);
  element->Activated();
  EXPECT_FALSE(element->HasNotification());
  EXPECT_FALSE(element->notification->activeSelf());

  tickets->ReplaceCurrency(1);
  events.Execute();
  EXPECT_TRUE(element->HasNotification()) << "a bought ticket";
  EXPECT_TRUE(element->notification->activeSelf());
  EXPECT_TRUE(element->lockedState->activeSelf());

  // The bought count drops to 0 first, so only the free ticket's flag can light the badge now.
  tickets->ReplaceCurrency(0);
  progression->AddDungeonTicket(DateTime{}, true);
  events.Execute();
  EXPECT_TRUE(element->HasNotification()) << "the free ticket";
  progression->ReplaceDungeonTicket(DateTime{}, false);
  events.Execute();
  EXPECT_FALSE(element->HasNotification());

  // Deactivated has to take its listeners off all three entities: currency, progression and player
  // level.
  element->Deactivated();
  EXPECT_FALSE(tickets->hasCurrencyListener());
  EXPECT_FALSE(progression->hasDungeonTicketListener());
  EXPECT_FALSE(contexts.meta().playerLevelEntity()->hasPlayerLevelListener());
}

TEST_F(DungeonToggleablePanelElementTest, WithoutTheTicketCurrencyNothingIsBadgedOrLogged) {
  // Tickets is not called here, so no entity carries the id, and the button must read that as no
  // ticket without logging it.
  contexts.game().SetWorld("dv_world_main");
  contexts.meta().SetPlayerLevel(6);
  element->Activated();
  EXPECT_FALSE(element->HasNotification());
  EXPECT_FALSE(log.Contains("dungeon_ticket"));
}

}  // namespace
