/*
 * Feeds pointer events through the engine's input queue and checks which tap, drag and camera
 * results come out. An event queued for a frame is filed by the InputController in the shared
 * contexts; the systems then execute, the fixture adds up the one-frame flags on its two objects,
 * and the cleanup systems run. Counting must therefore sit between execute and cleanup. Time
 * passes in frames of 1/60 s, so holds and gaps are given as frame counts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/camera/CameraBoundsSystem.h"
#include "core/camera/CameraDraggingSystem.h"
#include "core/camera/CameraExtensions.h"
#include "core/camera/CameraSizeSystem.h"
#include "core/camera/CameraSystem.h"
#include "core/common/BlockedExtensions.h"
#include "core/input/DragInputSystem.h"
#include "core/input/InputController.h"
#include "core/input/TapInputSystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "generated/GameCleanupSystems.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/InputCleanupSystems.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/game/combat/dungeon_event/dungeon_event.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using Kind = engine::PointerEvent::Kind;

// The threshold at 160 dpi: 32 px.
float DragThresholdSqr() { return 32.0f * 32.0f; }

// Screen 540 x 960 at size 5: 96 pixels a world unit, world (0, 0) at the centre.
class InputSystems : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().application().screenDpi = 160;  // a drag threshold of 32 px
    engine().application().multiTouchEnabled = true;
    systems.Add(std::make_unique<DragInputSystem>(contexts, &DragThresholdSqr));
    systems.Add(std::make_unique<TapInputSystem>(contexts, &DragThresholdSqr));
    systems.Add(std::make_unique<CameraDraggingSystem>(contexts));
    systems.Add(std::make_unique<CameraBoundsSystem>(contexts));
    systems.Add(std::make_unique<CameraSizeSystem>(contexts));
    systems.Add(std::make_unique<CameraSystem>(contexts));
    systems.Add(std::make_unique<GameCleanupSystems>(contexts));
    systems.Add(std::make_unique<InputCleanupSystems>(contexts));
    systems.Initialize();
    contexts.game().cameraEntity()->AddOrtographicSize(5);
    contexts.game().cameraEntity()->AddCameraBounds(Bounds{{0, 0, 0}, {20, 20, 0}}, MinMax{3, 8});
    engine::GameObject::Create("_Game")->AddComponent<InputController>();
    tree = &Object("tree", {-1, 2});
    tree->isTappable(true);
    box = &Object("box", {1, -2});
    box->isDraggable(true);
  }
  // The contexts are the shared instance, so entities left in them would still be there for the
  // next test. The reset comes last, after the reactive systems have been deactivated.
  void TearDown() override {
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    systems.ClearReactiveSystems();
    EngineTest::TearDown();
    contexts.Reset();
  }
  // Sets the position on both the entity and its engine object, because no view system runs here
  // to carry it across. The collider gives a touch something to hit, and the link leads from the
  // object back to the entity.
  GameEntity& Object(const char* id, engine::Vec2 at) {
    GameEntity* e = contexts.game().CreateEntity();
    e->AddUniqueId(id);
    e->AddPosition({at.x, at.y, 0});
    engine::GameObject* o = engine::GameObject::Create(id);
    o->SetPosition({at.x, at.y, 0});
    o->AddComponent<physics::CircleCollider2D>();
    o->AddComponent<physics::EntityLink>()->Link(e);
    return *e;
  }
  // Holds while the camera is at the origin: the tree at (-1, 2) is at (270 - 96, 480 + 192) =
  // (174, 672) and the box at (1, -2) is at (366, 288).
  static engine::Vec2 Screen(engine::Vec2 world) { return {270 + world.x * 96, 480 + world.y * 96}; }
  // One pointer event at the start of the next frame; flags are read before cleanup.
  void Frame(Kind kind = Kind::Move, engine::Vec2 at = {}, int finger = 0, bool send = false) {
    // Without send the other arguments are ignored and the frame just passes, which is how the
    // tests let time run.
    if (send) engine().input().Queue({kind, finger, at});
    RunFrames(1);
    systems.Execute();
    tapped += tree->isTapped();
    doubleTapped += tree->isDoubleTapped();
    picked += box->isPickup();
    if (box->hasPutDown()) {
      ++putDown;
      putDownAt = box->putDown().screenPosition;
    }
    systems.Cleanup();
  }
  // The lift comes holdFrames frames after the touch: the down frame, holdFrames - 1 empty frames,
  // then the up frame. With 27 that is 27 / 60 = 0.45 s.
  void Tap(engine::Vec2 at, int holdFrames = 1) {
    Frame(Kind::Down, at, 0, true);
    for (int i = 1; i < holdFrames; ++i) Frame();
    Frame(Kind::Up, at, 0, true);
  }
  engine::Vec3 CameraAt() { return contexts.game().cameraEntity()->position().value; }

  Contexts& contexts = Contexts::sharedInstance();  // where the controller files its events
  Feature systems;
  GameEntity* tree = nullptr;
  GameEntity* box = nullptr;
  int tapped = 0, doubleTapped = 0, picked = 0, putDown = 0;
  engine::Vec2 putDownAt;
};

TEST_F(InputSystems, ATouchThatMovesExactlyTheThresholdIsNeitherTapNorDrag) {
  const engine::Vec2 start = Screen({1, -2});
  Frame(Kind::Down, start, 0, true);
  // The squared distance is 32 * 32 = 1024, exactly the threshold. A tap is already given up at
  // that distance while a drag still waits for more.
  Frame(Kind::Move, {start.x + 32, start.y}, 0, true);
  Frame(Kind::Up, {start.x + 32, start.y}, 0, true);
  EXPECT_EQ(picked, 0);
  const engine::Vec2 onTree = Screen({-1, 2});
  Frame(Kind::Down, onTree, 0, true);
  Frame(Kind::Move, {onTree.x, onTree.y + 32}, 0, true);
  Frame(Kind::Up, {onTree.x, onTree.y + 32}, 0, true);
  EXPECT_EQ(tapped, 0);
  EXPECT_EQ(CameraAt().x, 0);  // a draggable never drags the camera
}

TEST_F(InputSystems, ATapMustBeLiftedWithinHalfASecond) {
  Tap(Screen({-1, 2}), 27);  // 0.45 s
  EXPECT_EQ(tapped, 1);
  Frame();
  Frame();
  Tap(Screen({-1, 2}), 33);  // 0.55 s
  EXPECT_EQ(tapped, 1);
}

TEST_F(InputSystems, TheHoldIsTimedUnscaledAndThePairInGameTime) {
  struct Case {
    float timeScale;
    int holdFrames;  // of the first tap
    int gapFrames;   // between the taps
    int tapped, doubleTapped;
  };
  // The time between the ups is the gap plus the second tap's down and up frames: 10 + 2 = 12
  // frames are 0.2 s, and 24 + 2 = 26 frames are 0.43 s. Multiplied by the time scale, 0.2 and
  // 0.22 s still make a pair, while 0.4 and 0.43 s do not.
  const Case cases[] = {
      {2, 27, 40, 1, 0},     // 0.45 s held, though 0.9 s of game time
      {0.5f, 33, 40, 0, 0},  // 0.55 s held is too long, though 0.28 s of game time
      {1, 1, 10, 2, 1},      // 0.2 s between the ups
      {2, 1, 10, 2, 0},      // the same at double speed is 0.4 s of game time
      {0.5f, 1, 24, 2, 1},   // 0.43 s at half speed is 0.22 s of game time
      {1, 1, 24, 2, 0},
  };
  for (const Case& c : cases) {
    // The idle frames run at normal speed, where 30 of them are 0.5 s of game time. At half speed
    // they would be 0.25 s, little more than the 0.22 s that still makes a pair.
    engine().time().timeScale = 1;
    for (int i = 0; i < 30; ++i) Frame();  // no pair left over
    tapped = doubleTapped = 0;
    engine().time().timeScale = c.timeScale;
    Tap(Screen({-1, 2}), c.holdFrames);
    for (int i = 0; i < c.gapFrames; ++i) Frame();
    if (c.tapped == 2) Tap(Screen({-1, 2}));
    EXPECT_EQ(tapped, c.tapped) << c.timeScale << " " << c.holdFrames << " " << c.gapFrames;
    EXPECT_EQ(doubleTapped, c.doubleTapped) << c.timeScale << " " << c.holdFrames << " " << c.gapFrames;
  }
}

TEST_F(InputSystems, TheCameraIsNotDraggedWhileMovingLockedOrUnbounded) {
  GameContext& game = contexts.game();
  GameEntity& camera = *game.cameraEntity();
  enum class Hold { Move, Lock, NoBounds, Nothing };
  // Nothing comes last as the control: the same drag must move the camera once no hold is in
  // place, which shows that the zeros before it come from the holds.
  for (Hold hold : {Hold::Move, Hold::Lock, Hold::NoBounds, Hold::Nothing}) {
    camera.ReplacePosition({0, 0, -10});
    for (int i = 0; i < 80; ++i) Frame();  // any glide has ended
    // No move system runs here: the move stays pending through the drag.
    if (hold == Hold::Move) CameraExtensions::MoveCameraWithDuration(game, {0, 0, -10}, 5, 10, Easing_EaseType::Lerp);
    if (hold == Hold::Lock) CameraExtensions::LockCamera(game);
    if (hold == Hold::NoBounds) camera.RemoveCameraBounds();
    Frame(Kind::Down, {270, 300}, 0, true);
    // Four steps of 24 px to the left are 96 px, one world unit, so the camera goes about 1 to the
    // right.
    for (int i = 1; i <= 4; ++i) Frame(Kind::Move, {270.0f - 24 * i, 300}, 0, true);
    Frame(Kind::Up, {174, 300}, 0, true);
    Frame();
    const int held = static_cast<int>(hold);
    if (hold == Hold::Nothing)
      EXPECT_GT(CameraAt().x, 0.9f) << "the control drag moves it";
    else
      EXPECT_EQ(CameraAt().x, 0) << held;
    // The hold is undone before the next case, or it would go on stopping the drag there and hide
    // the effect of the next one.
    if (hold == Hold::Move) camera.RemoveMoveCamera();
    if (hold == Hold::Lock) CameraExtensions::UnlockCamera(game);
    if (hold == Hold::NoBounds) camera.AddCameraBounds(Bounds{{0, 0, 0}, {20, 20, 0}}, MinMax{3, 8});
  }
}

TEST_F(InputSystems, ASecondQuickTapIsADoubleTapAndAThirdStartsAgain) {
  // Each tap takes two frames, so the ups are 2 / 60 s apart, well within a pair. The second tap
  // uses the pair up; were it kept, the third would make a second double tap.
  for (int i = 0; i < 3; ++i) Tap(Screen({-1, 2}));
  EXPECT_EQ(tapped, 3);
  EXPECT_EQ(doubleTapped, 1);
}

TEST_F(InputSystems, NothingIsTappedOrDraggedWhenBlocked) {
  BlockedExtensions::Block(*tree, "tutorial");
  BlockedExtensions::Block(*box, "tutorial");
  Tap(Screen({-1, 2}));
  const engine::Vec2 start = Screen({1, -2});
  Frame(Kind::Down, start, 0, true);
  Frame(Kind::Move, {start.x + 60, start.y}, 0, true);
  Frame(Kind::Up, {start.x + 60, start.y}, 0, true);
  EXPECT_EQ(tapped + picked, 0);
  EXPECT_EQ(CameraAt().x, 0);
}

TEST_F(InputSystems, NothingIsTappedOrDraggedThroughTheUI) {
  // One overlay panel over both objects.
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<ui::Canvas>();
  canvas->AddComponent<ui::GraphicRaycaster>();
  engine::GameObject* panel = engine::GameObject::Create("Panel", canvas);
  // Centred on the 540 x 960 screen, 400 x 600 spans x 70 to 470 and y 180 to 780, which takes in
  // the tree at (174, 672) and the box at (366, 288).
  panel->AddComponent<ui::RectTransform>()->SetSizeDelta({400, 600});
  panel->AddComponent<ui::Image>();
  Tap(Screen({-1, 2}));
  const engine::Vec2 start = Screen({1, -2});
  Frame(Kind::Down, start, 0, true);
  Frame(Kind::Move, {start.x + 60, start.y}, 0, true);
  Frame(Kind::Up, {start.x + 60, start.y}, 0, true);
  EXPECT_EQ(tapped + picked, 0);
  // Without the panel the same tap reaches the tree.
  panel->SetActive(false);
  Tap(Screen({-1, 2}));
  EXPECT_EQ(tapped, 1);
}

TEST_F(InputSystems, ASecondFingerEndsADragWithAPutDownThere) {
  const engine::Vec2 start = Screen({1, -2});
  Frame(Kind::Down, start, 0, true);
  Frame(Kind::Move, {start.x + 60, start.y}, 0, true);
  EXPECT_EQ(picked, 1);
  EXPECT_TRUE(box->hasDragging());
  // The first finger is still down and sends no up; the second touch alone ends the drag.
  Frame(Kind::Down, {100, 100}, 1, true);
  EXPECT_EQ(putDown, 1);
  EXPECT_EQ(putDownAt, (engine::Vec2{100, 100})) << "put down where the second finger touched";
  EXPECT_FALSE(box->hasDragging());
}

TEST_F(InputSystems, ADragOnOpenGroundMovesTheCameraAndGlidesToAStop) {
  Frame(Kind::Down, {270, 300}, 0, true);
  for (int i = 1; i <= 8; ++i) Frame(Kind::Move, {270.0f - 24 * i, 300}, 0, true);
  // The first step of 24 px is below the 32 px tap and drag threshold, yet the camera covers the
  // full 192 px.
  EXPECT_NEAR(CameraAt().x, 2, 1e-4);  // 192 px at 96 px a unit
  Frame(Kind::Up, {78, 300}, 0, true);
  int glide = 0;
  float last = CameraAt().x;
  // Runs until a frame leaves x exactly as it was; the cap of 200 ends the loop for a glide that
  // does not settle. The 72 frames that moved the camera plus the release frame give 73.
  for (; glide < 200; ++glide) {
    Frame();
    if (CameraAt().x == last) break;
    last = CameraAt().x;
  }
  EXPECT_EQ(glide + 1, 73);                       // the release frame glides too
  EXPECT_NEAR(CameraAt().x, 2 + 0.25 * 10, 0.1);  // about ten last steps further
}

}  // namespace
