/*
 * Tests the side panel's drone button: it appears on the main island from the configured level,
 * and while the drone rests it swaps its icon for a countdown and opens nothing. The element is
 * assembled by hand with two icons and a text. World and cooldown live in the game context and the
 * player's level in the meta context, so the fixture runs the event systems of both, and after
 * activation a change shows only once they have executed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/drone/drone.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "screens/side/DroneToggleablePanelElement.h"
#include "support/EngineFixture.h"
#include "ui/registry/UIViews.h"

namespace {

class DroneToggleablePanelElementTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    // Only unlockLevel, 6, matters to the visibility cases; the cooldown test sets its remaining
    // time itself.
    ConfigManager::LoadJsonData(R"({"drone_npc": {"DroneNPCConfig": {"boosterDuration": 300,
        "boosterDurationWithPurchase": 900, "cooldown": 1800, "unlockLevel": 6}}})");
    engine::GameObject* object = engine::GameObject::Create("Drone");
    element = object->AddComponent<DroneToggleablePanelElement>();
    element->activeIcon = engine::Ref<engine::GameObject>(engine::GameObject::Create("Active", object));
    element->disabledIcon = engine::Ref<engine::GameObject>(engine::GameObject::Create("Resting", object));
    engine::GameObject* text = engine::GameObject::Create("Cooldown", object);
    element->cooldownText = engine::Ref<ui::Text>(text->AddComponent<ui::Text>());
    UIViews::Popup::Drone.ClearShown();
    events.Add(std::make_unique<GameEventSystems>(contexts));
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
  }
  void TearDown() override {
    // Listeners are dropped first, before the systems that call them and the contexts that hold
    // them go.
    element->Deactivated();
    events.TearDown();
    events.DeactivateReactiveSystems();
    UIViews::Popup::Drone.ClearShown();
    contexts.Reset();
    EngineTest::TearDown();
  }

  Contexts& contexts = Contexts::sharedInstance();
  DroneToggleablePanelElement* element = nullptr;
  // Delivers the component events to their listeners.
  Feature events;
};

TEST_F(DroneToggleablePanelElementTest, ShownOnTheMainIslandFromTheDronesLevelAndFollowsTheLevel) {
  struct Case {
    const char* world;  // "" for none
    int level;
    bool visible;
  };
  // Level 6 is the first that shows the button and 5 the last that does not. The last two rows use
  // level 7, so that only the world can be what hides it; unlike a wrong level, no world also
  // counts as not being on the main island.
  const Case cases[] = {
      {"dv_world_main", 6, true}, {"dv_world_main", 5, false}, {"dv_world_trial", 7, false}, {"", 7, false}};
  for (const Case& c : cases) {
    if (contexts.game().hasWorld()) contexts.game().RemoveWorld();
    if (*c.world != '\0') contexts.game().SetWorld(c.world);
    // The level is absent on the first pass and present afterwards, hence set once and then
    // replaced.
    if (contexts.meta().hasPlayerLevel())
      contexts.meta().ReplacePlayerLevel(c.level);
    else
      contexts.meta().SetPlayerLevel(c.level);
    element->UpdateStatus();
    EXPECT_EQ(element->IsVisible(), c.visible) << c.world << " at level " << c.level;
    EXPECT_FALSE(element->HasNotification());
  }

  if (contexts.game().hasWorld()) contexts.game().RemoveWorld();
  contexts.game().SetWorld("dv_world_main");
  contexts.meta().ReplacePlayerLevel(5);
  // Activated at level 5, so the element starts hidden and the step to 6 can only be noticed
  // through its listener.
  element->Activated();
  EXPECT_FALSE(element->IsVisible());
  contexts.meta().ReplacePlayerLevel(6);
  events.Execute();
  EXPECT_TRUE(element->IsVisible()) << "heard the level change";
}

TEST_F(DroneToggleablePanelElementTest, WhileTheDroneRestsTheButtonShowsTheRestAndOpensNothing) {
  contexts.game().SetWorld("dv_world_main");
  contexts.meta().SetPlayerLevel(6);
  element->Activated();
  // With no cooldown component the drone counts as ready: active icon on, resting icon and text
  // off.
  EXPECT_TRUE(element->activeIcon->activeSelf());
  EXPECT_FALSE(element->disabledIcon->activeSelf());
  EXPECT_FALSE(element->cooldownText->gameObject()->activeSelf());
  element->OpenPopup();
  EXPECT_EQ(UIViews::Popup::Drone.Shown().size(), 1u);

  contexts.game().SetDroneNPCCooldown(3723);
  events.Execute();
  EXPECT_FALSE(element->activeIcon->activeSelf());
  EXPECT_TRUE(element->disabledIcon->activeSelf());
  EXPECT_TRUE(element->cooldownText->gameObject()->activeSelf());
  // The expected text comes from the same formatter the booster overlay offers, so the test pins
  // the arguments and not the wording. The check for non-empty text keeps two blank strings from
  // passing as a match.
  EXPECT_EQ(element->cooldownText->text(), BoosterOverlay::FormatTimeChars(3723, false, 2));
  EXPECT_FALSE(element->cooldownText->text().empty());
  element->OpenPopup();
  EXPECT_EQ(UIViews::Popup::Drone.Shown().size(), 1u) << "resting: no popup";

  // Removing the component, not setting it to 0, is what ends the rest here; the button must then
  // open the popup again, taking the count from 1 to 2.
  contexts.game().RemoveDroneNPCCooldown();
  events.Execute();
  EXPECT_TRUE(element->activeIcon->activeSelf());
  element->OpenPopup();
  EXPECT_EQ(UIViews::Popup::Drone.Shown().size(), 2u);
}

}  // namespace
