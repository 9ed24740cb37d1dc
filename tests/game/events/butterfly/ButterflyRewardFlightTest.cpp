/*
 * Pays out a butterfly level and checks from which point of the screen the gold particles take
 * off. The fixture sets a world whose event configuration pays gold, and PaidLevelStarts grants
 * one piece, runs the level-up system and reads the flying objects gathered in the inherited
 * `created`. The test calls it twice on the same event, first without and then with a registered
 * "EventReward" target, so the order of the two cases matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "ecs/Contexts.h"
#include "framework/script/VelkScript.h"
#include "game/events/butterfly/ButterflyEventExtensions.h"
#include "game/events/butterfly/ButterflyEventSystems.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingUISceneTest.h"
#include "ui/system/UICameraModule.h"

namespace {

// A level paying 30 gold, over the UI scene, so its particles are released.
class ButterflyRewardFlightTest : public FlyingUISceneTest {
 protected:
  void SetUp() override {
    FlyingUISceneTest::SetUp();
    // The registry is static, so the name may already be taken when this runs.
    if (!VelkScript::Registry().Contains("AddCurrency"))
      VelkScript::Registry().AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    // Two levels of one butterfly each with equal rewards: both cases of the test use up one level
    // and see the same payout.
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"js({
      "w_flights": {"WorldConfig": {"canEvent": "bf_flights"}},
      "bf_flights": {"ButterflyEventConfig": {"requiredButterflies": [1, 1],
                     "rewardScripts": ["#AddCurrency(\"currency\":\"gold\",\"amount\":30)",
                                       "#AddCurrency(\"currency\":\"gold\",\"amount\":30)"]}}})js"));
    // The scene's gold configuration, held by the player.
    MetaEntity* gold = contexts.meta().CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(0);
    contexts.meta().SetPlayerLevel(12);
    // The world's `canEvent` names the event configuration, so the world is set before the event
    // is created.
    contexts.game().SetWorld("w_flights");
    ButterflyEventExtensions::CreateButterflyEvent(contexts.meta());
    ASSERT_TRUE(contexts.meta().hasButterflyEvent());
  }

  // The viewport points the paid level's gold particles start from.
  std::vector<engine::Vec3> PaidLevelStarts() {
    // Drops the objects of an earlier call, which would otherwise be counted again.
    created.clear();
    ButterflyLevelUpSystem levelUp(contexts);
    contexts.meta().butterflyEventEntity()->ReplacePiece(1);
    levelUp.Execute();
    std::vector<engine::Vec3> starts;
    for (const auto& data : created)
      if (dynamic_cast<CurrencyFlyingObjectData*>(data.get()) != nullptr) starts.push_back(data->startViewportPosition);
    return starts;
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(ButterflyRewardFlightTest, APaidLevelsRewardFliesOffFromTheEventRewardOrTheScreensMiddleWithoutIt) {
  engine::Camera* camera = UIManager::GetModule<UICameraModule>()->camera.get();
  ASSERT_NE(camera, nullptr);
  const engine::Vec3 reward = camera->ViewportToWorldPoint({0.2f, 0.85f, 0});
  struct Case {
    const char* name;
    bool registered;
    engine::Vec3 origin;  // viewport
  };
  // The registered origin goes to world space and back through the camera, so it is compared in
  // the viewport units the particles use.
  for (const Case& c : {Case{"no reward on the screen", false, {0.5f, 0.5f, 0}},
                        Case{"the event's reward", true, camera->WorldToViewportPoint(reward)}}) {
    SCOPED_TRACE(c.name);
    if (c.registered) module->RegisterTarget("EventReward", [reward] { return reward; });
    const std::vector<engine::Vec3> starts = PaidLevelStarts();
    ASSERT_GT(starts.size(), 2u);
    EXPECT_NEAR(starts[0].x, c.origin.x, 1e-4f) << "the first exactly there";
    EXPECT_NEAR(starts[0].y, c.origin.y, 1e-4f);
    // The rest within 0.3 world units of it.
    const engine::Vec3 reach =
        camera->WorldToViewportPoint(camera->ViewportToWorldPoint(c.origin) + engine::Vec3{0.3f, 0.3f, 0});
    for (const engine::Vec3& start : starts) {
      EXPECT_LE(std::abs(start.x - c.origin.x), std::abs(reach.x - c.origin.x) + 1e-4f);
      EXPECT_LE(std::abs(start.y - c.origin.y), std::abs(reach.y - c.origin.y) + 1e-4f);
    }
    module->CancelAllFlyingObjects(true);
  }
}

}  // namespace
