/*
 * Shows pets and workers through the view system and checks that their animations, facing and
 * progress bar follow the components on their entities. A test changes an entity and then runs
 * Frame, which carries the change to the view. Nothing here moves the NPCs or runs their timers:
 * positions and remaining times are set by hand, so each expected value is exact.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/config/ConfigManager.h"
#include "core/views/ViewServiceWithPool.h"
#include "core/views/ViewSystem.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/world/npcs/NpcExtensions.h"
#include "game/world/pets/PetAnimationController.h"
#include "game/world/pets/PetViewController.h"
#include "game/world/workers/WorkerAnimationController.h"
#include "game/world/workers/WorkerContextUIObject.h"
#include "game/world/workers/WorkerViewController.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "generated/game/world/pets/pets.ecs.h"
#include "generated/game/world/workers/workers.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/ui/Graphic.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;

// The shipped pet and worker templates, shown through the view system.
class NpcViews : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    contexts.Reset();
    format = InstallSceneFiles(engine());
    ConfigManager::LoadJsonData(R"({
      "pet_cat": {"PetConfig": {"pickDuration": 1, "range": [2]}, "Prefab": {"path": "Prefabs/Pets/Dog"}},
      "helper": {"WorkerConfig": {"plantDuration": [10]}, "Prefab": {"path": "Prefabs/Pets/Worker"}}
    })");
    // The view system is added first, so an entity made before a frame has its view by the time
    // the event systems run in that same frame.
    systems.Add(std::make_unique<ViewSystem>(contexts, &views));
    systems.Add(std::make_unique<GameEventSystems>(contexts));
    systems.Initialize();
  }
  void TearDown() override {
    // The systems are shut down and stop collecting changes before the contexts they watch are
    // reset.
    systems.TearDown();
    systems.DeactivateReactiveSystems();
    contexts.Reset();
    EngineTest::TearDown();
  }
  void Frame() {
    RunFrames(1);
    systems.Execute();
    systems.Cleanup();
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::shared_ptr<engine::SceneFormat> format;
  // Declaration order matters: the view service points at the pool and the view system in systems
  // points at the service. Members are destroyed in reverse, so each user goes before what it
  // uses.
  SceneObjectPool pool;
  ViewServiceWithPool views{&pool};
  Feature systems;
};

TEST_F(NpcViews, APetsVisualPlaysWhatItDoesAndFacesWhereItWalks) {
  GameEntity* pet = NpcExtensions::CreateNpc("pet_cat");
  Frame();
  ASSERT_TRUE(pet->hasView());
  auto* view = dynamic_cast<PetViewController*>(pet->view().controller.get());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->petView(), nullptr);
  engine::Animation* anim = view->petView()->anim.get();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->IsPlaying("Idle"));

  // The walk component alone switches the animation; the pet itself has not moved yet.
  NpcExtensions::AddNpcMove(*pet, Vec3{-1, 0, 0}, 0);
  Frame();
  EXPECT_TRUE(anim->IsPlaying("Move"));
  // Facing comes from the change in position: going from 0 to -0.5 mirrors the container to -1,
  // and going on to 0.5 turns it back to 1.
  pet->ReplacePosition({-0.5f, 0, 0});
  Frame();
  EXPECT_EQ(view->visualContainer->localScale().x, -1);
  pet->ReplacePosition({0.5f, 0, 0});
  Frame();
  EXPECT_EQ(view->visualContainer->localScale().x, 1);
  // The walk is removed before collecting begins, so only one activity is left for the animation
  // to show.
  pet->RemoveNpcMove();
  pet->AddPetCollect(0, 1);
  Frame();
  EXPECT_TRUE(anim->IsPlaying("Collect"));

  // Gone with its entity; the visual goes back to the pool.
  pet->isDestroyed(true);
  Frame();
  EXPECT_EQ(view->petView(), nullptr);
}

TEST_F(NpcViews, AWorkersBarFillsAsItsCycleRuns) {
  GameEntity* worker = NpcExtensions::CreateNpc("helper");
  Frame();
  auto* view = dynamic_cast<WorkerViewController*>(worker->view().controller.get());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->workerView(), nullptr);
  EXPECT_FALSE(view->sleeping->activeSelf());
  worker->isWorkerSleeping(true);
  Frame();
  EXPECT_TRUE(view->workerView()->anim->IsPlaying("Worker-TiredIdle"));

  worker->AddWorkerPlanting(4);
  // The bar is taken from the pool by hand, since this test runs no system that would attach it to
  // the worker.
  engine::GameObject* widget = pool.GetSceneObject("Prefabs/UI/ContextUIs/WorkerContextUI");
  ASSERT_NE(widget, nullptr);
  auto* bar = widget->GetComponent<WorkerContextUIObject>();
  ASSERT_NE(bar, nullptr);
  bar->Show(worker);
  // The planting component holds the time left, so 4 of 10 seconds gives a fill of (10 - 4) / 10 =
  // 0.6.
  EXPECT_FLOAT_EQ(bar->collectTime(), 10);
  EXPECT_FLOAT_EQ(bar->bar->fillAmount(), 0.6f);  // shown mid-cycle
  EXPECT_FALSE(bar->boostedBar->gameObject()->activeSelf());
  // With 2.5 seconds left the fill is (10 - 2.5) / 10 = 0.75, and it arrives through the event
  // systems without another Show.
  worker->ReplaceWorkerPlanting(2.5f);
  Frame();
  EXPECT_FLOAT_EQ(bar->bar->fillAmount(), 0.75f);
  bar->Hide();
  // No time left would mean a full bar, so a fill still at 0.75 shows that Hide ended the updates.
  worker->ReplaceWorkerPlanting(0);
  Frame();
  EXPECT_FLOAT_EQ(bar->bar->fillAmount(), 0.75f);  // no longer listening
}

}  // namespace
