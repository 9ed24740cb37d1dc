/*
 * Tests how touch input walks and swims the hero, and how the camera and the footprints follow. A
 * test frame puts one touch into the input context, runs the movement system and clears the input;
 * the system updates the joystick, the hero's collecting and its position. That state lasts
 * between frames, so a frame with no touch can walk on, and the tests put the hero back by hand
 * where one step is to be measured alone. Expected positions are speed times half a second, cut
 * off at the land's edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/camera/CameraExtensions.h"
#include "core/camera/ICameraController.h"
#include "core/config/ConfigManager.h"
#include "core/stats/UnitStatExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "game/world/hero/CameraHeroFollowSystem.h"
#include "game/world/hero/FootprintEmitter.h"
#include "game/world/hero/HeroMovementSystem.h"
#include "generated/InputContext.h"
#include "generated/InputEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/hero_bot/hero_bot.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/island/IslandFixture.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"

namespace {

using engine::Vec2;
using engine::Vec3;

enum class Touch { Down, Update, Up };

// The hero on the fixture's board at (0, -1.5): land to x 2.5, the shore to
// x 3, the sea band to x 6.5. It walks 4 units a second and swims 2; a frame
// lasts half a second, so a walking frame is 2 units.
class HeroMovement : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    ConfigManager::LoadJsonData(R"({"swim_world": {"WorldConfig": {"swimming": true}}})");
    SetStat(HeroStatTypes::SPEED, 4);
    SetStat(HeroStatTypes::SWIMMING_SPEED, 2);
    game().SetJoystick(false, Vec3{}, Vec3{});
    heroEntity = game().CreateEntity();
    heroEntity->AddHero(false, Vec2{});
    heroEntity->AddPosition({0, -1.5f, 0});
    movement.Initialize();
    SetDelta(0.5f);
  }
  void TearDown() override {
    movement.TearDown();
    // The popup is reached through UIViews and not through the fixture, so one left shown could
    // stop the drags of later tests.
    UIViews::Popup::Generic.ClearShown();
    IslandTest::TearDown();
  }

  // One frame with one touch event at a screen point.
  void Frame(Touch kind, Vec2 at) {
    InputEntity* input = contexts.input().CreateEntity();
    input->AddInputData(at, at);
    input->isInputDown(kind == Touch::Down);
    input->isInputUpdate(kind == Touch::Update);
    input->isInputUp(kind == Touch::Up);
    movement.Execute();
    // The touch lasts for one frame: left in the context, it would be there again on the next
    // call, and Frame() without arguments stands for a frame with no touch.
    contexts.input().DestroyAllEntities();
  }
  void Frame() { movement.Execute(); }
  Vec3 At() const { return heroEntity->position().value; }

  HeroMovementSystem movement{contexts};
  GameEntity* heroEntity = nullptr;
};

// The length of the drag is dropped and its direction kept: (-30, -40) is 50 long, so the unit
// vector is (-0.6, -0.8), and 2 units along it lead from (0, -1.5) to (-1.2, -3.1).
TEST_F(HeroMovement, AnyDragWalksAtFullSpeedInItsDirection) {
  struct Case {
    Vec2 drag;  // screen pixels, y toward the top of the screen
    Vec3 end;
  };
  const std::vector<Case> cases = {
      {{1, 0}, {2, -1.5f, 0}},          // a single pixel walks as far as a long drag
      {{300, 0}, {2, -1.5f, 0}},        //
      {{0, 40}, {0, 0.5f, 0}},          // toward the top: +y, to the land's top edge
      {{-30, -40}, {-1.2f, -3.1f, 0}},  // any angle, one unit vector
  };
  for (const Case& c : cases) {
    const Vec2 start{270, 480};
    Frame(Touch::Down, start);
    heroEntity->ReplacePosition({0, -1.5f, 0});  // a touch-down walks on in the last direction
    Frame(Touch::Update, start + c.drag);
    EXPECT_NEAR(At().x, c.end.x, 1e-4) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(At().y, c.end.y, 1e-4) << c.drag.x << "," << c.drag.y;
    EXPECT_TRUE(heroEntity->hero().collect);
    EXPECT_TRUE(heroEntity->isMoving());
    EXPECT_TRUE(game().joystick().isEnabled);
    EXPECT_EQ(game().joystick().startPosition, (Vec3{start.x, start.y, 0}));
    EXPECT_EQ(game().joystick().currentPosition, (Vec3{start.x + c.drag.x, start.y + c.drag.y, 0}));
    Frame(Touch::Up, start + c.drag);
  }
}

TEST_F(HeroMovement, ReleaseStopsTheHeroAndEndsCollectingOnceUnlessTheBotDrives) {
  std::vector<bool> collects;
  auto record = [&] { collects.push_back(heroEntity->hero().collect); };
  Frame(Touch::Down, {270, 480});
  Frame(Touch::Update, {280, 480});
  record();
  Frame(Touch::Up, {280, 480});
  record();
  const Vec3 stopped = At();
  Frame();
  record();
  EXPECT_EQ(collects, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(At(), stopped);
  EXPECT_FALSE(heroEntity->isMoving());
  EXPECT_FALSE(game().joystick().isEnabled);
  EXPECT_EQ(game().joystick().currentPosition, (Vec3{280, 480, 0}));

  // The bot's walk is the bot's to end.
  heroEntity->AddHeroBot(Vec3{}, 0, 0);
  // Collecting is set as during a walk; a frame with no touch must not clear it while the hero has
  // a HeroBot.
  heroEntity->ReplaceHero(true, {1, 0});
  Frame();
  EXPECT_TRUE(heroEntity->hero().collect);
}

TEST_F(HeroMovement, ATouchThatStartsOverTheUIOrWithADeadHeroNeverMoves) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::GraphicRaycaster>();
  engine::GameObject* panel = engine::GameObject::Create("Panel", canvas);
  panel->AddComponent<ui::RectTransform>()->SetSizeDelta({200, 200});
  panel->AddComponent<ui::Image>();
  Frame(Touch::Down, {270, 480});
  // Where the touch began decides, not where it is now: the drag goes 250 pixels, more than the
  // panel's width of 200, and still moves nothing.
  Frame(Touch::Update, {520, 480});  // dragged off the panel onto the island
  EXPECT_EQ(At(), (Vec3{0, -1.5f, 0}));
  EXPECT_FALSE(game().joystick().isEnabled);
  // With the panel hidden, the dead hero is the only reason left for not moving.
  panel->SetActive(false);

  heroEntity->isDied(true);
  Frame(Touch::Down, {270, 480});
  Frame(Touch::Update, {520, 480});
  EXPECT_EQ(At(), (Vec3{0, -1.5f, 0}));
  EXPECT_FALSE(heroEntity->isMoving());
}

TEST_F(HeroMovement, APopupStopsTheDragAtTheNextUpdateUntilANewTouch) {
  Frame(Touch::Down, {270, 480});
  Frame(Touch::Update, {280, 480});
  ASSERT_EQ(At(), (Vec3{2, -1.5f, 0}));
  UIViews::Popup::Generic.Show();
  Frame();  // no touch update yet: still walking
  // A full step from 2 would reach 4, but the land ends at 2.5 and the hero does not swim here.
  EXPECT_NEAR(At().x, 2.5f, 1e-5);
  // Back to the start, so that a step in either of the next two updates would show.
  heroEntity->ReplacePosition({0, -1.5f, 0});
  Frame(Touch::Update, {290, 480});
  EXPECT_FALSE(game().joystick().isEnabled);
  EXPECT_FALSE(heroEntity->isMoving());
  UIViews::Popup::Generic.Hide();
  Frame(Touch::Update, {300, 480});  // the same touch goes on: nothing
  EXPECT_EQ(At(), (Vec3{0, -1.5f, 0}));
  Frame(Touch::Down, {270, 480});
  EXPECT_EQ(At(), (Vec3{2, -1.5f, 0})) << "a new touch walks on in the last direction";
  Frame(Touch::Update, {270, 490});
  EXPECT_EQ(At(), (Vec3{2, 0.5f, 0}));
}

TEST_F(HeroMovement, TheHeroSwimsOnlyWhereTheWorldAndTheSeaCratesAllowIt) {
  struct Case {
    bool unlocked;
    const char* world;
    bool swims;
  };
  // The unlocked cases come last because the loop never locks the sea crate again.
  const std::vector<Case> cases = {
      {false, "world", false}, {false, "swim_world", false}, {true, "world", false}, {true, "swim_world", true}};
  for (const Case& c : cases) {
    if (c.unlocked) MetaFeatures::SEA_CRATE.Unlock();
    game().ReplaceWorld(c.world);
    Frame(Touch::Down, {270, 480});
    // The touch-down may already have walked in the last direction, so the place and the sea flag
    // are set after it, just before the step that is measured.
    heroEntity->ReplacePosition({2, -1.5f, 0});
    heroEntity->isInSea(false);
    // The step that enters the water is still a walking one, 2 + 4 * 0.5 = 4, and the next is 4 +
    // 2 * 0.5 = 5. Without swimming both end at 2.5.
    Frame(Touch::Update, {280, 480});  // to x 4: past the shore
    EXPECT_EQ(movement.IsSwimmingEnabled(), c.swims) << c.unlocked << c.world;
    EXPECT_EQ(heroEntity->isInSea(), c.swims) << c.unlocked << c.world;
    EXPECT_NEAR(At().x, c.swims ? 4 : 2.5f, 1e-5) << c.unlocked << c.world;
    Frame();  // from the next frame at the swimming speed
    EXPECT_NEAR(At().x, c.swims ? 5 : 2.5f, 1e-5) << c.unlocked << c.world;
    Frame(Touch::Up, {280, 480});
  }
}

// The entity has no UnitStats at first and gets the fixture's 4; once it has them, its own 7 wins.
// At sea the swimming speed of 2 is used although the 7 is still there.
TEST_F(HeroMovement, AnOwnSpeedStatWinsOnLandButNotAtSea) {
  EXPECT_FLOAT_EQ(movement.GetSpeed(), 4);
  heroEntity->AddUnitStats({});
  UnitStatExtensions::SetBaseValue(heroEntity->unitStats(), HeroStatTypes::SPEED, 7);
  EXPECT_FLOAT_EQ(movement.GetSpeed(), 7);
  heroEntity->isInSea(true);
  EXPECT_FLOAT_EQ(movement.GetSpeed(), 2);
}

TEST_F(HeroMovement, TheCameraEndsEachFrameOneAndAHalfAboveTheHero) {
  CameraHeroFollowSystem follow{contexts};
  GameEntity* camera = game().cameraEntity();
  if (camera == nullptr) camera = game().SetCamera(engine::Ref<ICameraController>{});
  // This is away from the hero, so a camera that stayed put would fail. The -10 must come through
  // unchanged, because the camera follows in x and y only.
  camera->ReplacePosition({5, 5, -10});
  Frame(Touch::Down, {270, 480});
  for (Vec2 drag : {Vec2{280, 480}, Vec2{270, 490}, Vec2{260, 470}}) {
    Frame(Touch::Update, drag);
    // It runs after the movement, so that it reads the hero's position of this frame and not of
    // the one before.
    follow.Execute();
    EXPECT_FLOAT_EQ(camera->position().value.x, At().x);
    EXPECT_FLOAT_EQ(camera->position().value.y, At().y + 1.5f);
    EXPECT_FLOAT_EQ(camera->position().value.z, -10);
  }
  CameraExtensions::LockCamera(game());
  const Vec3 held = camera->position().value;
  Frame(Touch::Update, {280, 480});
  follow.Execute();
  EXPECT_EQ(camera->position().value, held);
}

TEST_F(HeroMovement, FootprintsAlternateSidesEveryStepOfThePath) {
  engine::GameObject* view = engine::GameObject::Create("HeroView");
  auto* particles = engine::GameObject::Create("Prints", view)->AddComponent<engine::ParticleSystem>();
  // The system emits nothing by itself and its particles live long, so the count is the number of
  // prints made so far.
  particles->rateOverTime = 0;
  particles->main.startLifetime = 100;
  auto* emitter = view->AddComponent<FootprintEmitter>();
  emitter->particleSystem = engine::Ref<engine::ParticleSystem>(particles);
  emitter->gap = 0.1f;
  emitter->delta = 0.5f;
  struct Case {
    Vec3 to;
    int prints;  // in all so far
  };
  // A print needs 0.5 of path: 0.4 is too short, 1 gives the first, and 0.2 more gives none. The
  // last move is about 1.02 long and still adds one print, not two.
  const std::vector<Case> walk = {{{0.4f, 0, 0}, 0}, {{1, 0, 0}, 1}, {{1.2f, 0, 0}, 1}, {{1, 1, 0}, 2}};
  for (const Case& c : walk) {
    view->SetPosition(c.to);
    RunFrames(1);
    EXPECT_EQ(particles->particleCount(), c.prints) << c.to.x << "," << c.to.y;
  }
  emitter->rabbit = true;
  view->SetPosition({1, 2, 0});
  RunFrames(1);
  EXPECT_EQ(particles->particleCount(), 6) << "four a hop";

  struct Turn {
    Vec3 dir;
    float degrees;
  };
  // Degrees run clockwise from straight up, so left is 270 and not -90, and a zero direction gives
  // 0.
  for (const Turn& t : {Turn{{1, 0, 0}, 90}, Turn{{-1, 0, 0}, 270}, Turn{{0, 1, 0}, 0}, Turn{{0, 0, 0}, 0}})
    EXPECT_FLOAT_EQ(FootprintEmitter::PrintRotation(t.dir), t.degrees) << t.dir.x << "," << t.dir.y;
}

}  // namespace
