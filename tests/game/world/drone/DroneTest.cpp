/*
 * Tests the drone that a request sends out to boost order gold, the script that grants its longer
 * time, and the widget that opens on it. Requests are flagged entities in the game context; one
 * Execute of the system uses them up, adds the active time to the boost and starts the rest.
 * Listeners hear of changes when GameEventSystems executes, so the tests run it after the change.
 * The contexts are one shared instance, which the fixture resets before and after each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/move/MoveExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/world/drone/DroneExtensions.h"
#include "game/world/drone/DroneNPCContextUIObject.h"
#include "game/world/drone/DroneNPCSystem.h"
#include "game/world/drone/IncreaseDroneBoostTimeVSF.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "generated/game/world/drone/drone.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/entities/Group.h"
#include "platform/ui/Text.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"

namespace {

// A drone that boosts for 300 s, 600 s with the upgrade, and then rests for
// 1800 s; frames of half a second.
class DroneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    ConfigManager::LoadJsonData(R"({"drone_npc": {"DroneNPCConfig": {"boosterDuration": 300,
        "boosterDurationWithPurchase": 600, "cooldown": 1800, "unlockLevel": 6}}})");
    engine().time().deltaTime = 0.5f;
    system.Initialize();
  }
  void TearDown() override {
    system.TearDown();
    contexts.Reset();
    EngineTest::TearDown();
  }
  GameContext& game() { return contexts.game(); }
  MetaContext& meta() { return contexts.meta(); }
  // Each call makes an entity of its own, so three calls leave three requests waiting in the same
  // frame.
  void Request() { game().CreateEntity()->isActivateDroneNPC(true); }
  size_t Requests() { return game().GetGroup(GameMatcher::ActivateDroneNPC()).count(); }

  Contexts& contexts = Contexts::sharedInstance();
  DroneNPCSystem system{contexts};
};

// The active time is added to both the duration and the remaining time, so 250 s left of 600
// becomes 550 of 900, or 850 of 1200 with the upgrade. With no boost running, both start at the
// active time.
TEST_F(DroneTest, ASendingStartsOrLengthensTheOrderGoldBoostByTheActiveTime) {
  struct Boost {
    double duration, remainingTime;
  };
  struct Case {
    const char* name;
    std::optional<Boost> running;
    bool upgraded;
    Boost after;
  };
  for (const Case& c : {Case{"none running", std::nullopt, false, {300, 300}},
                        Case{"250 s left of 600", Boost{600, 250}, false, {900, 550}},
                        Case{"100 s left of 200", Boost{200, 100}, false, {500, 400}},
                        Case{"upgraded, none running", std::nullopt, true, {600, 600}},
                        Case{"upgraded, 250 s left of 600", Boost{600, 250}, true, {1200, 850}}}) {
    SCOPED_TRACE(c.name);
    // The cases share one set of contexts, so what the case before left behind is removed first.
    // The first case has neither component.
    if (game().hasOrderGoldBooster()) game().RemoveOrderGoldBooster();
    if (game().hasDroneNPCCooldown()) game().RemoveDroneNPCCooldown();
    if (c.running) game().SetOrderGoldBooster(c.running->duration, c.running->remainingTime);
    meta().isDroneBoostPurchased(c.upgraded);
    Request();
    system.Execute();
    ASSERT_TRUE(game().hasOrderGoldBooster());
    EXPECT_DOUBLE_EQ(game().orderGoldBooster().duration, c.after.duration);
    EXPECT_DOUBLE_EQ(game().orderGoldBooster().remainingTime, c.after.remainingTime);
    ASSERT_TRUE(game().hasDroneNPCCooldown());
    // The frame that sends the drone takes none of its half second off the new rest.
    EXPECT_DOUBLE_EQ(game().droneNPCCooldown().remainingTime, 1800);
    EXPECT_EQ(Requests(), 0u);
  }
}

// Three waiting requests add 300 s once, not 900, and none of them is left for the next frame.
TEST_F(DroneTest, SeveralRequestsInOneFrameSendTheDroneOnce) {
  for (int i = 0; i < 3; ++i) Request();
  system.Execute();
  EXPECT_DOUBLE_EQ(game().orderGoldBooster().remainingTime, 300);
  EXPECT_EQ(Requests(), 0u);
  EXPECT_EQ(game().GetGroup(GameMatcher::DroneNPCCooldown()).count(), 1u);

  system.Execute();
  EXPECT_DOUBLE_EQ(game().orderGoldBooster().remainingTime, 300) << "no request, no sending";
  // The system does not refuse a sending while the drone rests: it starts
  // the rest again.
  Request();
  system.Execute();
  EXPECT_DOUBLE_EQ(game().orderGoldBooster().remainingTime, 600);
  // The idle frame had already taken half a second off the rest, so the full 1800 shows that it
  // was started anew.
  EXPECT_DOUBLE_EQ(game().droneNPCCooldown().remainingTime, 1800);
}

// Hears the rest end.
struct CooldownEnd final : IAnyDroneNPCCooldownRemovedListener {
  void OnAnyDroneNPCCooldownRemoved(GameEntity*) override { ++heard; }
  int heard = 0;
};

// At half a second a frame the rest goes 1.2, 0.7, 0.2 and is then removed instead of being kept
// at a negative value. The listener sits on an entity of its own, since it hears the removal on
// any entity, and the count of 1 at the end covers all three frames.
TEST_F(DroneTest, TheRestCountsDownInPlaceAndEndsWithARemovalListenersHear) {
  GameEventSystems events(contexts);
  CooldownEnd end;
  game().CreateEntity()->AddAnyDroneNPCCooldownRemovedListener(&end);
  game().SetDroneNPCCooldown(1.2);
  system.Execute();
  events.Execute();
  ASSERT_TRUE(game().hasDroneNPCCooldown());
  EXPECT_DOUBLE_EQ(game().droneNPCCooldown().remainingTime, 0.7);
  system.Execute();
  events.Execute();
  EXPECT_TRUE(game().hasDroneNPCCooldown());
  system.Execute();  // 0.2 - 0.5 <= 0
  events.Execute();
  EXPECT_FALSE(game().hasDroneNPCCooldown());
  EXPECT_EQ(end.heard, 1);
}

TEST_F(DroneTest, TheUpgradeScriptGrantsTheLongerTimeForGoodButNotInAPreview) {
  const IncreaseDroneBoostTimeVSF grant;
  // A sandbox run returns the same null result as a real one, so only the purchased flag and the
  // time derived from it tell the two apart.
  FunctionData preview;
  preview.isSandbox = true;
  EXPECT_TRUE(grant.Execute(&preview).IsNull());
  EXPECT_FALSE(meta().isDroneBoostPurchased());
  EXPECT_DOUBLE_EQ(DroneExtensions::GetActiveTime(meta(), contexts.config().droneNPCConfig()), 300);

  FunctionData run;
  EXPECT_TRUE(grant.Execute(&run).IsNull());
  EXPECT_TRUE(meta().isDroneBoostPurchased());
  EXPECT_DOUBLE_EQ(DroneExtensions::GetActiveTime(meta(), contexts.config().droneNPCConfig()), 600);
}

TEST_F(DroneTest, TheWidgetShowsTheTimeOpensOnlyForAStillHeroAndAStillDroneAndSendsIt) {
  const auto format = InstallSceneFiles(engine());
  GameEventSystems events(contexts);
  SceneObjectPool pool;
  engine::GameObject* object = pool.GetSceneObject("Prefabs/UI/ContextUIs/DroneNPCContextUI");
  ASSERT_NE(object, nullptr);
  auto* widget = object->GetComponent<DroneNPCContextUIObject>();
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->tooltip);
  GameEntity* drone = game().CreateEntity();
  drone->AddPosition({0, 0, 0});
  MoveExtensions::AddMove(*drone, {1, 1, 0}, 1, Easing_EaseType::Lerp, false);
  widget->Show(drone);
  ASSERT_TRUE(widget->durationText);
  EXPECT_EQ(widget->durationText->text(), BoosterOverlay::FormatTimeChars(300, false, 4));

  drone->AddHeroNearby(true);
  events.Execute();
  EXPECT_FALSE(widget->isTooltipActive()) << "the drone is still flying";
  drone->RemoveMove();
  // The value stays true, but replacing it raises its event again, and the widget listens for that
  // event.
  drone->ReplaceHeroNearby(true);
  events.Execute();
  EXPECT_TRUE(widget->isTooltipActive());

  // The request is flagged on the drone entity itself, not on a new one as Request does.
  widget->Activate();
  EXPECT_TRUE(drone->isActivateDroneNPC());
  // Hide has to take the widget off the drone's listeners, or the entity would go on calling a
  // widget that is no longer shown.
  widget->Hide();
  EXPECT_FALSE(drone->hasHeroNearbyListener());
}

}  // namespace
