/*
 * Starts the whole game from its Init scene, moves it into the swipe-farm world, waits for plants
 * to ripen and plays a scripted swipe over them. Waiting is done by running frames up to a limit
 * and asserting afterwards, so a stalled stage fails the test and does not hang it. The swipe is
 * built as a JSON input script, shifted to the engine's current frame, and checked both while the
 * finger is down and after it lifts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Init.h"
#include "app/ServicesTestFixture.h"
#include "app/StartupScenes.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/StartupEvents.h"
#include "game/island/dovrin_farm/FingerTrailView.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"
#include "platform/entities/Group.h"
#include "screens/SceneTypes.h"

namespace {

// The whole game, moved from the main island into the shipped swipe-farm
// world, where a scripted swipe harvests across the grown field.
class FarmSwipeWorld : public testing_support::ServicesTest {
 protected:
  static constexpr const char* kWorld = "dv_farm_event_world";

  void SetUp() override {
    ServicesTest::SetUp();
    Init::ResetForTests();
    Contexts::sharedInstance().Reset();
  }
  void TearDown() override {
    engine().scenes().DestroyAll();
    // The event outlives the fixture, so handlers left on it would run again in a later test.
    StartupEvents::InitializationCompleted.Clear();
    ServicesTest::TearDown();
  }
  GameContext& game() { return Contexts::sharedInstance().game(); }
  int RipePlants() {
    std::vector<GameEntity*> ripe;
    game().GetGroup(GameMatcher::PlantReadyToCollect()).GetEntities(ripe);
    int live = 0;
    // A plant flagged as destroyed can still be in the group, so it is left out of the count.
    for (GameEntity* plant : ripe) live += plant->isDestroyed() ? 0 : 1;
    return live;
  }
  int32_t Harvested() {
    int32_t total = 0;
    // Adds up the amounts of the different plants, so the test does not depend on which crop the
    // swipe hits.
    for (const auto& [id, amount] : Contexts::sharedInstance().meta().warehouse().plants) total += amount;
    return total;
  }
};

TEST_F(FarmSwipeWorld, ASwipeAcrossTheGrownFieldHarvestsItAndDrawsTheTrail) {
  RegisterStartupScenes(engine().scenes());
  InstallSceneFiles(engine());
  ASSERT_NE(engine().scenes().Load("Init"), nullptr);
  for (int i = 0; i < 400 && game().activeGameStateEntity() == nullptr; ++i) RunFrames(1);
  ASSERT_NE(game().activeGameStateEntity(), nullptr);

  GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(game(), "default");
  // The level flag and the world to load are set on the new state's entity before more frames run,
  // so the transition finds them.
  next->isLevelGameState(true);
  next->AddLoadWorld(kWorld);
  for (int i = 0; i < 600 && GameStateContextExtensions::IsChangingGameState(game()); ++i) RunFrames(1);
  ASSERT_TRUE(game().hasWorld());
  ASSERT_EQ(game().world().id, kWorld);
  ASSERT_TRUE(game().isDovrinFarmEvent());
  ASSERT_NE(game().fingerEntity(), nullptr);
  EXPECT_EQ(game().heroEntity(), nullptr) << "the finger harvests here, not a hero";

  for (int i = 0; i < 1200 && RipePlants() < 12; ++i) RunFrames(1);
  ASSERT_GE(RipePlants(), 12);
  // Taken just before the swipe, so the check measures the increase and does not assume an empty
  // warehouse.
  const int32_t before = Harvested();

  // A zigzag over the field, a move every frame, in pixels from the top-left
  // of the 540 x 960 screen; the shot is taken with the finger still down.
  const std::vector<engine::Vec2> corners = {{120, 420}, {200, 500}, {280, 420}, {360, 500},
                                             {430, 560}, {360, 640}, {260, 700}};
  constexpr int kFramesPerLeg = 4;
  std::string script = R"([{"frame": 1, "type": "down", "x": 120, "y": 420})";
  int frame = 1;
  for (size_t leg = 1; leg < corners.size(); ++leg)
    for (int step = 1; step <= kFramesPerLeg; ++step) {
      // Runs over 0.25, 0.5, 0.75 and 1, so a leg ends exactly on its corner and the next does not
      // repeat that point. The first move is a quarter of the way from (120, 420) to (200, 500),
      // at (140, 440).
      const float t = static_cast<float>(step) / kFramesPerLeg;
      const engine::Vec2 at = corners[leg - 1] + (corners[leg] - corners[leg - 1]) * t;
      // The counter is raised before use: the press has frame 1, so the moves take frames 2 to 25,
      // six legs of four.
      script += R"(, {"frame": )" + std::to_string(++frame) + R"(, "type": "move", "x": )" + std::to_string(at.x) +
                R"(, "y": )" + std::to_string(at.y) + "}";
    }
  const int swipeEnd = frame;
  script += R"(, {"frame": )" + std::to_string(swipeEnd + 20) + R"(, "type": "up", "x": 260, "y": 700}])";
  std::vector<engine::ScriptedInput> swipe;
  std::string error;
  ASSERT_TRUE(engine::ParseInputScript(script, engine().application().screenHeight, swipe, error)) << error;
  const int64_t first = engine().time().frameCount;
  // Script frames count from 1 while the engine's counter has been running since start-up. With
  // the counter at 500, the press falls on frame 501.
  for (engine::ScriptedInput& step : swipe) step.frame += first;
  engine().input().SetScript(std::move(swipe));
  // Runs the 25 frames up to the last move; the release is set for frame 45, so the finger is
  // still down for the checks and the screenshot.
  RunFrames(swipeEnd);

  GameEntity* finger = game().fingerEntity();
  ASSERT_NE(finger, nullptr);
  EXPECT_TRUE(finger->finger().dragging);
  ASSERT_TRUE(finger->hasView());
  // The cast gives null for another kind of view, which the next assertion catches before the
  // trail is read.
  auto* view = dynamic_cast<FingerTrailView*>(finger->view().controller.get());
  ASSERT_NE(view, nullptr);
  EXPECT_GT(view->trailRenderer->positionCount(), 2) << "a trail behind the finger";
  EXPECT_TRUE(view->toolSprite->enabled()) << "the tool over the board";
  EXPECT_GT(Harvested(), before) << "the swipe filled the warehouse";

  // Written to the working directory and left there after the test; decoding it again shows that
  // the file is a readable image of the screen's width.
  const std::filesystem::path shot = std::filesystem::current_path() / "farm_swipe.png";
  ASSERT_TRUE(engine().SaveScreenshot(shot, error)) << error;
  engine::RgbaImage image;
  ASSERT_TRUE(engine::DecodeImageFile(shot.string(), image, error)) << error;
  EXPECT_EQ(image.width, engine().application().screenWidth);

  // 25 more frames bring the swipe to frame 50, past the release at 45.
  RunFrames(25);
  EXPECT_FALSE(finger->finger().dragging) << "lifted";
}

}  // namespace
