/*
 * Checks two views of the speed booster NPC: its scale in the world, which follows the camera's
 * zoom, and the bar of its context widget, which fills from the NPC's component. Zoom changes
 * reach the first through the event systems, while the widget is shown for the entity and picks up
 * its value as frames run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ecs/Feature.h"
#include "game/island/boosters/BoosterViews.h"
#include "generated/GameEventSystems.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/game/island/boosters/boosters.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/ui/Graphic.h"
#include "tests/game/island/IslandFixture.h"

namespace {

class BoosterViews : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    events.Add(std::make_unique<GameEventSystems>(contexts));
    events.Initialize();
    npc = game().CreateEntity();
    npc->AddSpeedBoosterNPC(0);
  }
  void TearDown() override {
    events.TearDown();
    events.DeactivateReactiveSystems();
    IslandTest::TearDown();
  }

  Feature events;
  GameEntity* npc = nullptr;
};

TEST_F(BoosterViews, TheSpeedBoosterNPCKeepsItsSizeOnScreenAsTheCameraZooms) {
  auto* view = engine::GameObject::Create("NPC")->AddComponent<SpeedBoosterNPCViewController>();
  // A scale the view would not set itself, so an untouched object can be told from a rescaled one.
  view->gameObject()->SetLocalScale({3, 3, 1});
  view->Link(npc, game());
  view->RegisterListeners(npc);
  view->Show();
  EXPECT_EQ(view->gameObject()->localScale(), (engine::Vec3{3, 3, 1})) << "no camera yet: left as it was";

  GameEntity* camera = game().SetCamera({});
  camera->AddOrtographicSize(8);
  view->Show();
  // The scale is the camera's size divided by 8: size 8 gives 1 and size 12 gives 1.5. Growing
  // with the visible area keeps the size on screen constant. The z scale becomes 0.
  EXPECT_EQ(view->gameObject()->localScale(), (engine::Vec3{1, 1, 0}));
  camera->ReplaceOrtographicSize(12);
  events.Execute();
  EXPECT_EQ(view->gameObject()->localScale(), (engine::Vec3{1.5f, 1.5f, 0}));

  view->DeregisterListeners(npc);
  // Size 4 would give a scale of 0.5 if the view were still listening.
  camera->ReplaceOrtographicSize(4);
  events.Execute();
  EXPECT_EQ(view->gameObject()->localScale(), (engine::Vec3{1.5f, 1.5f, 0})) << "let go, it hears no zoom";
}

// The component's value is used as the fill as it stands, so the bar is full at 1. Uses the
// shipped template, so it also checks that the widget's bar is wired there.
TEST_F(BoosterViews, TheNPCsBarFillsWithTheSecondTheHeroHasStoodBy) {
  auto format = island_test::InstallTemplates(engine());
  std::string error;
  engine::GameObject* root = format->Instantiate("Prefabs/UI/ContextUIs/SpeedBoosterContextUI", nullptr, error);
  ASSERT_NE(root, nullptr) << error;
  auto* widget = root->GetComponent<SpeedBoosterContextUIObject>();
  ASSERT_NE(widget, nullptr);
  ui::Image* bar = widget->bar.get();
  ASSERT_NE(bar, nullptr);
  widget->Show(npc);
  npc->ReplaceSpeedBoosterNPC(0.4f);
  // The bar changes when a frame runs, not when the component is replaced.
  RunFrames(1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
  npc->ReplaceSpeedBoosterNPC(0.9f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.9f);
}

}  // namespace
