#include <gtest/gtest.h>

#include <memory>

#include "../../island/IslandFixture.h"
#include "../WorldViewFixture.h"
#include "ecs/Feature.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/SceneTypes.h"
#include "game/core/camera/CameraSystem.h"
#include "game/core/currencies/CurrencyExtensions.h"
#include "game/core/views/ViewServiceWithPool.h"
#include "game/core/views/ViewSystem.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "game/world/magician/CreateMagicianSystem.h"
#include "game/world/magician/InteractMagicianSystem.h"
#include "game/world/magician/MagicianViewController.h"
#include "generated/ConfigContext.h"
#include "generated/GameEventSystems.h"
#include "generated/game/core/camera/camera.ecs.h"
#include "generated/game/core/views/views.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/magician/magician.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "screens/popups/MagicianPopup.h"
#include "screens/popups/ShopConfirmationPopupProperties.h"
#include "support/Currencies.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

class Magician : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    ConfigManager::LoadJsonData(R"json({
      "magic_world": {"WorldConfig": {"magician": true}},
      "plain_world": {"WorldConfig": {"magician": false}},
      "magician": {"MagicianConfig": {"unlockLevel": 5, "requiredOrdersToSpawn": 4, "purchaseCost": 5}}
    })json");
    testing_support::MakeCurrency(contexts, "diamond", 0);
    heroEntity = game().SetHero(false, engine::Vec2{});
    heroEntity->AddPosition({0.5f, -1, 0});
    create = std::make_unique<CreateMagicianSystem>(contexts);
  }
  void TearDown() override {
    create->TearDown();
    create.reset();
    UIViews::Popup::Magician.Hide();
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    IslandTest::TearDown();
  }
  void CompleteOrders(int n) {
    for (int i = 0; i < n; ++i) game().CreateEntity()->AddCompleteOrder(engine::Vec2{}, false);
  }

  std::unique_ptr<CreateMagicianSystem> create;
  GameEntity* heroEntity = nullptr;
};

TEST_F(Magician, ASpawnerComesOnlyToAnAllowingWorldAtTheUnlockLevel) {
  struct Case {
    const char* world;
    int level;
    bool spawner;
  };
  for (const Case& c : {Case{"magic_world", 5, true}, Case{"magic_world", 4, false}, Case{"plain_world", 5, false},
                        Case{"plain_world", 30, false}}) {
    SCOPED_TRACE(std::string(c.world) + " " + std::to_string(c.level));
    if (game().hasMagicianSpawner()) game().RemoveMagicianSpawner();
    meta().ReplacePlayerLevel(c.level);
    game().ReplaceWorld(c.world);
    create->Execute();
    EXPECT_EQ(game().hasMagicianSpawner(), c.spawner);
  }
  // A level reached later, in the same world, brings it too.
  meta().ReplacePlayerLevel(1);
  game().ReplaceWorld("magic_world");
  create->Execute();
  EXPECT_FALSE(game().hasMagicianSpawner());
  meta().ReplacePlayerLevel(6);
  create->Execute();
  EXPECT_TRUE(game().hasMagicianSpawner());
}

TEST_F(Magician, ComesOnTheOrderThatReachesTheCountAndOrdersWhileItStandsDoNotCount) {
  CompleteOrders(2);
  create->Execute();
  EXPECT_FALSE(game().hasMagicianSpawner()) << "no spawner yet";
  meta().ReplacePlayerLevel(5);
  game().ReplaceWorld("magic_world");
  create->Execute();
  ASSERT_TRUE(game().hasMagicianSpawner());
  EXPECT_EQ(game().magicianSpawner().orderCounter, 0) << "orders before the spawner count for nothing";

  CompleteOrders(3);
  create->Execute();
  EXPECT_FALSE(game().isMagician());
  EXPECT_EQ(game().magicianSpawner().orderCounter, 3);
  CompleteOrders(1);
  create->Execute();
  ASSERT_TRUE(game().isMagician());
  EXPECT_EQ(game().magicianSpawner().orderCounter, 0);

  CompleteOrders(5);
  create->Execute();
  EXPECT_EQ(game().magicianSpawner().orderCounter, 0) << "paused while it stands";
}

TEST_F(Magician, IsMadeNearTheHeroOnLandOrKeepsItsRestoredPlace) {
  GameEntity* made = CreateMagicianSystem::CreateMagician(nullptr);
  ASSERT_TRUE(made->hasPosition());
  const engine::Vec3 at = made->position().value;
  const engine::Vec3 d = at - heroEntity->position().value;
  EXPECT_LE(d.x * d.x + d.y * d.y, 25.0f + 1e-4f);
  EXPECT_TRUE(at.x >= -2.5f && at.x <= 2.5f && at.y >= -3.5f && at.y <= 0.5f) << "on the land";
  EXPECT_EQ(made->prefab().path, "Prefabs/NPC_Magician");
  EXPECT_TRUE(made->isMagician());
  const auto* circle = dynamic_cast<const CircleCheckHeroNearbyShape*>(made->checkHeroNearby().shape.get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->radius, 1);
  EXPECT_EQ(circle->offset, (engine::Vec2{0, 0}));
  made->isMagician(false);

  GameEntity* restored = game().CreateEntity();
  restored->AddPosition({7, 8, 0});
  CreateMagicianSystem::CreateMagician(restored);
  EXPECT_EQ(restored->position().value, (engine::Vec3{7, 8, 0}));
  EXPECT_TRUE(restored->isMagician());
}

TEST_F(Magician, StoppingByItOpensTheOfferEachTimeTheHeroStopsAgain) {
  InteractMagicianSystem interact(contexts);
  struct Off {
    InteractMagicianSystem& system;
    ~Off() { system.Deactivate(); }
  } off{interact};
  GameEntity* magician = CreateMagicianSystem::CreateMagician(nullptr);
  magician->AddHeroNearby(false);
  interact.Execute();
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("magician_popup")) << "walking past";
  magician->ReplaceHeroNearby(true);
  interact.Execute();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("magician_popup"));
  UIViews::Popup::Magician.Hide();
  interact.Execute();
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("magician_popup")) << "once per stop";
  magician->RemoveHeroNearby();
  magician->AddHeroNearby(true);
  interact.Execute();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("magician_popup"));
}

TEST_F(Magician, TheOfferIsPaidOnceInDiamondsAndSendsTheMagicianAway) {
  GameEntity* magician = CreateMagicianSystem::CreateMagician(nullptr);
  MagicianPopup* popup = engine::GameObject::Create("MagicianPopup")->AddComponent<MagicianPopup>();
  CurrencyExtensions::SetCurrency(meta(), "diamond", 4);
  popup->Purchase();
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u) << "short: the diamond shop";
  EXPECT_EQ(UIViews::Popup::Shop.Shown().front().source, "magician");
  EXPECT_FALSE(magician->isDestroyed());

  CurrencyExtensions::SetCurrency(meta(), "diamond", 7);
  popup->Purchase();
  ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().front().costAmount, 5);
  EXPECT_FALSE(magician->isDestroyed()) << "nothing before the confirmation";
  CurrencyExtensions::SetCurrency(meta(), "diamond", 3);  // spent elsewhere meanwhile
  EXPECT_FALSE(MagicianPopup::Buy());
  EXPECT_FALSE(magician->isDestroyed());
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 3);

  CurrencyExtensions::SetCurrency(meta(), "diamond", 7);
  EXPECT_TRUE(MagicianPopup::Buy());
  EXPECT_FALSE(MagicianPopup::Buy()) << "gone";
  EXPECT_TRUE(magician->isDestroyed());
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 2);
}

}  // namespace

namespace {

// The shipped magician template, brought up by the view system.
using MagicianView = world_view_testing::WorldViewTest;

TEST_F(MagicianView, AppearsWithAFlourishThenIdles) {
  Start();
  if (HasFatalFailure()) return;
  contexts.game().cameraEntity()->AddOrtographicSize(5);
  GameEntity* restored = contexts.game().CreateEntity();
  restored->AddPosition({1, 1, 0});
  CreateMagicianSystem::CreateMagician(restored);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(restored->hasView());
  auto* view = dynamic_cast<MagicianViewController*>(restored->view().controller.get());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->anim.get(), nullptr);
  EXPECT_TRUE(view->anim->IsPlaying("MagicianAppear"));
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(view->anim->IsPlaying("MagicianIdle"));
  EXPECT_EQ(view->gameObject()->localPosition(), (engine::Vec3{1, 1, 0}));
}

}  // namespace
