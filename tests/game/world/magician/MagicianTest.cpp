/*
 * Drives the magician from its spawner to its offer: completed orders bring it, a hero stopping
 * beside it opens the popup, and a choice or purchase fills the warehouse and marks the magician
 * destroyed. The systems are executed by hand, so a change to an entity has its effect at the next
 * Execute. Popups record what they were asked to show, and that shared record has to be cleared
 * between tests and between rounds. The last test runs the real template through the view system
 * instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../island/IslandFixture.h"
#include "../WorldViewFixture.h"
#include "core/camera/CameraSystem.h"
#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/views/ViewServiceWithPool.h"
#include "core/views/ViewSystem.h"
#include "ecs/Feature.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "game/world/interactables/CircleCheckHeroNearbyShape.h"
#include "game/world/level/WorldScriptFunctions.h"
#include "game/world/magician/CreateMagicianSystem.h"
#include "game/world/magician/InteractMagicianSystem.h"
#include "game/world/magician/MagicianViewController.h"
#include "generated/ConfigContext.h"
#include "generated/GameEventSystems.h"
#include "generated/GameMatcher.h"
#include "generated/MetaMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/interactables/interactables.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "generated/game/world/magician/magician.ecs.h"
#include "generated/game/world/orders/orders.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/entities/Group.h"
#include "screens/SceneTypes.h"
#include "screens/world/MagicianPopup.h"
#include "support/Currencies.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"
#include "ui/registry/UIViews.h"

namespace {

class Magician : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // The numbers the tests count against: level 5 unlocks the spawner, four completed orders
    // bring the magician, and taking both plants costs 5 diamonds.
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
    // The system was built on the fixture's contexts, so it is taken down and released before the
    // base fixture cleans up. The popups are reset as well, because what they have shown would
    // otherwise be counted by the next test.
    create->TearDown();
    create.reset();
    UIViews::Popup::Magician.Hide();
    UIViews::Popup::Shop.ClearShown();
    UIViews::Popup::ShopConfirmation.ClearShown();
    IslandTest::TearDown();
  }
  // Makes one entity per completed order. The counter moves only when the create system next
  // executes, so several orders can be taken in by one Execute.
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
  // Levels 4 and 5 stand on either side of the unlock level in the same world. The plain world is
  // tried at 30 as well, to show that no level makes up for a world that does not allow the
  // magician.
  for (const Case& c : {Case{"magic_world", 5, true}, Case{"magic_world", 4, false}, Case{"plain_world", 5, false},
                        Case{"plain_world", 30, false}}) {
    SCOPED_TRACE(std::string(c.world) + " " + std::to_string(c.level));
    // A spawner left by the previous case would make a case that expects none fail.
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
  // Only the level changes here, so the system has to react to it without the world being set
  // again.
  meta().ReplacePlayerLevel(6);
  create->Execute();
  EXPECT_TRUE(game().hasMagicianSpawner());
}

// Traces the counter against a requirement of 4: two early orders are ignored, three give 3, and
// the fourth brings the magician and puts the counter back to 0.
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

  // Five orders would be enough for another magician, so a counter still at 0 shows that they were
  // not counted at all.
  CompleteOrders(5);
  create->Execute();
  EXPECT_EQ(game().magicianSpawner().orderCounter, 0) << "paused while it stands";
}

TEST_F(Magician, IsMadeNearTheHeroOnLandOrKeepsItsRestoredPlace) {
  GameEntity* made = CreateMagicianSystem::CreateMagician(nullptr);
  ASSERT_TRUE(made->hasPosition());
  const engine::Vec3 at = made->position().value;
  const engine::Vec3 d = at - heroEntity->position().value;
  // The hero stands at (0.5, -1) and the magician may be up to 5 units away, compared as squares
  // with a little room for rounding. That circle reaches past the land, to x 5.5 for instance, so
  // the land has its own check below.
  EXPECT_LE(d.x * d.x + d.y * d.y, 25.0f + 1e-4f);
  EXPECT_TRUE(at.x >= -2.5f && at.x <= 2.5f && at.y >= -3.5f && at.y <= 0.5f) << "on the land";
  EXPECT_EQ(made->prefab().path, "Prefabs/NPC_Magician");
  EXPECT_TRUE(made->isMagician());
  const auto* circle = dynamic_cast<const CircleCheckHeroNearbyShape*>(made->checkHeroNearby().shape.get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->radius, 1);
  EXPECT_EQ(circle->offset, (engine::Vec2{0, 0}));
  // The flag is looked up elsewhere as belonging to a single entity, through game().isMagician(),
  // so it is taken off the first one before another is made.
  made->isMagician(false);

  GameEntity* restored = game().CreateEntity();
  // This place is off the land and more than 5 units from the hero, so it survives only if an
  // existing position is left untouched.
  restored->AddPosition({7, 8, 0});
  CreateMagicianSystem::CreateMagician(restored);
  EXPECT_EQ(restored->position().value, (engine::Vec3{7, 8, 0}));
  EXPECT_TRUE(restored->isMagician());
}

TEST_F(Magician, StoppingByItOpensTheOfferEachTimeTheHeroStopsAgain) {
  InteractMagicianSystem interact(contexts);
  // Deactivates the system when the test's scope ends, however it ends. It is declared after the
  // system and therefore destroyed before it, while the reference is still valid.
  struct Off {
    InteractMagicianSystem& system;
    ~Off() { system.Deactivate(); }
  } off{interact};
  GameEntity* magician = CreateMagicianSystem::CreateMagician(nullptr);
  // The flag tells a hero who is merely near (false) from one who has stopped there (true); only
  // the latter opens the popup.
  magician->AddHeroNearby(false);
  interact.Execute();
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("magician_popup")) << "walking past";
  magician->ReplaceHeroNearby(true);
  interact.Execute();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("magician_popup"));
  // The popup is closed while the hero still stands there. The next Execute finds no new change to
  // the component, so the popup stays closed.
  UIViews::Popup::Magician.Hide();
  interact.Execute();
  EXPECT_FALSE(UIPopupShortcutBase::IsActive("magician_popup")) << "once per stop";
  // Removing and adding the component plays a hero who leaves and stops again, which counts as a
  // new stop.
  magician->RemoveHeroNearby();
  magician->AddHeroNearby(true);
  interact.Execute();
  EXPECT_TRUE(UIPopupShortcutBase::IsActive("magician_popup"));
}

// The offer over open orders: a level whose largest order asks 4, four
// unlocked plants and a locked one.
class MagicianOffer : public Magician {
 protected:
  void SetUp() override {
    Magician::SetUp();
    // The script function is registered before the world that calls it is loaded. Its orderMaxReq
    // of 4 is the largest order the offer is computed from.
    VelkScript::Registry().AddFunction<FixedOrderVSF>("FixedOrder");
    ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({"order_world": {"WorldConfig": {"magician": true,
      "orderFuncScript": "#FixedOrder(\"orderMinReq\":2,\"orderMaxReq\":4,\"orderMinType\":1,\"orderMaxType\":2,\"richTraderChance\":0)"}}})json"));
    game().ReplaceWorld("order_world");
    // Adds two unlocked plants and the locked one. The tests also expect pa_a and pa_b, which do
    // not come from this loop.
    for (const char* id : {"pa_c", "pa_d", "pa_locked"}) {
      MetaEntity* kind = meta().CreateEntity();
      kind->AddUniqueId(id);
      kind->isPlant(true);
      kind->AddLevel(1);
      kind->isLocked(std::string(id) == "pa_locked");
    }
    meta().SetWarehouse({});
    magician = CreateMagicianSystem::CreateMagician(nullptr);
    // The popup has no offer yet. Each test sets up its orders and warehouse first and then calls
    // UpdatePlants, which makes the choice from the state at that moment.
    popup = engine::GameObject::Create("MagicianPopup")->AddComponent<MagicianPopup>();
  }
  void TearDown() override {
    UIViews::Popup::Reward.ClearShown();
    Magician::TearDown();
  }
  void Order(OrderedMap<std::string, int32_t> requirements) {
    game().CreateEntity()->AddOrder(std::move(requirements));
  }
  // A plant the warehouse has no entry for counts as 0, so tests can ask about plants that were
  // never added.
  int32_t Stored(const std::string& id) {
    const auto& plants = meta().warehouse().plants;
    const auto it = plants.find(id);
    return it == plants.end() ? 0 : it->second;
  }
  // As a set, the offer can be compared without regard to which plant came first; two equal ids
  // become a single element.
  std::set<std::string> Offered() { return {popup->FirstPlantId(), popup->SecondPlantId()}; }

  GameEntity* magician = nullptr;
  MagicianPopup* popup = nullptr;
};

TEST_F(MagicianOffer, OffersWhatTheOpenOrdersStillLackThenUnlockedPlants) {
  struct Case {
    const char* name;
    std::vector<OrderedMap<std::string, int32_t>> orders;
    OrderedMap<std::string, int32_t> stored;
    // Both choices come from `from`; `must` are always among them.
    std::set<std::string> from, must;
  };
  // In the first case pa_c lacks 5 - 4 = 1 and pa_d lacks 2, while the one pa_a asked for is in
  // store. With exactly two plants lacking, both must be offered. With three, any two of them will
  // do, so nothing is listed as a must.
  const std::vector<Case> cases = {
      {"two missing, one covered, never all_materials",
       {{{"pa_c", 5}, {"all_materials", 3}}, {{"pa_d", 2}, {"pa_a", 1}}},
       {{"pa_a", 1}, {"pa_c", 4}},
       {"pa_c", "pa_d"},
       {"pa_c", "pa_d"}},
      {"three missing: drawn from them only",
       {{{"pa_a", 9}, {"pa_b", 9}}, {{"pa_c", 9}}},
       {},
       {"pa_a", "pa_b", "pa_c"},
       {}},
      {"one missing: the other an unlocked plant", {{{"pa_c", 9}}}, {}, {"pa_a", "pa_b", "pa_c", "pa_d"}, {"pa_c"}},
      {"nothing missing: two unlocked plants", {{{"pa_a", 1}}}, {{"pa_a", 1}}, {"pa_a", "pa_b", "pa_c", "pa_d"}, {}},
  };
  // The choice is random, so each case is repeated with six fixed seeds, which also makes a
  // failure repeatable.
  for (const Case& c : cases)
    for (int32_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      // Orders of the previous round would still count as open and add their plants to what is
      // lacking.
      for (GameEntity* order : game().GetGroup(GameMatcher::Order()).GetEntities<GameEntity>()) order->Destroy();
      for (const auto& order : c.orders) Order(order);
      meta().ReplaceWarehouse(c.stored);
      engine().random().InitState(static_cast<uint32_t>(seed));
      popup->UpdatePlants();
      EXPECT_NE(popup->FirstPlantId(), popup->SecondPlantId());
      for (const std::string& id : Offered()) EXPECT_TRUE(c.from.count(id)) << id;
      for (const std::string& id : c.must) EXPECT_TRUE(Offered().count(id)) << id;
      // The amount is 3 * 4 = 12, from the world's orderMaxReq. The open orders ask for 9 or less
      // and do not affect it.
      EXPECT_EQ(popup->FirstPlantAmount(), 12) << "three times the largest order";
      EXPECT_EQ(popup->SecondPlantAmount(), 12);
    }
}

// With every plant locked and no order open, both places get the fallback, so here the two ids may
// be equal. An open order for pa_c then takes one place even though pa_c is locked, and the
// fallback keeps the other.
TEST_F(MagicianOffer, WithTooFewUnlockedPlantsTheOfferFallsBackInsteadOfFailing) {
  for (MetaEntity* plant : meta().GetGroup(MetaMatcher::Plant()).GetEntities<MetaEntity>()) plant->isLocked(true);
  popup->UpdatePlants();
  EXPECT_EQ(popup->FirstPlantId(), MagicianPopup::kFallbackPlant);
  EXPECT_EQ(popup->SecondPlantId(), MagicianPopup::kFallbackPlant);
  Order({{"pa_c", 9}});
  popup->UpdatePlants();
  EXPECT_EQ(Offered(), (std::set<std::string>{"pa_c", MagicianPopup::kFallbackPlant}));
}

TEST_F(MagicianOffer, EachFreeChoiceAddsItsMaterialOnceAndSendsTheMagicianAway) {
  Order({{"pa_c", 9}, {"pa_d", 9}});
  for (bool first : {true, false}) {
    SCOPED_TRACE(first ? "the first" : "the second");
    meta().ReplaceWarehouse({});
    // The magician of the first round is already marked destroyed, so the second choice needs a
    // new one.
    if (!first) magician = CreateMagicianSystem::CreateMagician(nullptr);
    auto* visit = engine::GameObject::Create("MagicianPopup")->AddComponent<MagicianPopup>();
    // The record is emptied each round so that the size check below counts the reward of this
    // choice only.
    UIViews::Popup::Reward.ClearShown();
    visit->UpdatePlants();
    const std::string chosen = first ? visit->FirstPlantId() : visit->SecondPlantId();
    const std::string other = first ? visit->SecondPlantId() : visit->FirstPlantId();
    // Repeated taps must not pay out again: the store has to end at 12, not 36, with a single
    // reward shown.
    for (int tap = 0; tap < 3; ++tap) first ? visit->SelectFirstPlant() : visit->SelectSecondPlant();
    EXPECT_EQ(Stored(chosen), 12) << "added once";
    EXPECT_EQ(Stored(other), 0);
    EXPECT_TRUE(magician->isDestroyed());
    ASSERT_EQ(UIViews::Popup::Reward.Shown().size(), 1u);
    const RewardPopupProperties& reward = UIViews::Popup::Reward.Shown().front();
    EXPECT_TRUE(reward.autoOpen);
    EXPECT_TRUE(reward.title.empty());
    ASSERT_EQ(reward.materials.size(), 1u);
    EXPECT_EQ(reward.materials.begin()->first, chosen);
    EXPECT_EQ(reward.materials.begin()->second->amount, 12);
    // Seven diamonds would cover the price of 5, so the refusal comes from the choice already made
    // and not from a lack of money. The balance must stay at 7.
    CurrencyExtensions::SetCurrency(meta(), "diamond", 7);
    EXPECT_FALSE(visit->Buy()) << "one choice per visit";
    EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 7);
    // isDestroyed is only a mark at this point and the entity still carries the magician flag,
    // which is taken off before the next round makes another.
    game().magicianEntity()->isMagician(false);
  }
}

TEST_F(MagicianOffer, BuyingBothIsPaidOnceInDiamondsAndTooFewChangeNothing) {
  Order({{"pa_c", 9}, {"pa_d", 9}});
  popup->UpdatePlants();
  // One diamond short of the price of 5. PurchaseBoth then leads to the shop and leaves the
  // balance, the warehouse and the magician as they were.
  CurrencyExtensions::SetCurrency(meta(), "diamond", 4);
  popup->PurchaseBoth();
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u) << "short: the diamond shop";
  EXPECT_EQ(UIViews::Popup::Shop.Shown().front().source, "magician_popup");
  EXPECT_TRUE(UIViews::Popup::ShopConfirmation.Shown().empty());
  EXPECT_FALSE(magician->isDestroyed());
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 4);
  EXPECT_EQ(Stored("pa_c") + Stored("pa_d"), 0);
  EXPECT_TRUE(UIViews::Popup::Reward.Shown().empty());

  CurrencyExtensions::SetCurrency(meta(), "diamond", 7);
  // With enough diamonds PurchaseBoth still only asks for confirmation. The payment itself happens
  // in Buy.
  popup->PurchaseBoth();
  ASSERT_EQ(UIViews::Popup::ShopConfirmation.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::ShopConfirmation.Shown().front().costAmount, 5);
  EXPECT_FALSE(magician->isDestroyed()) << "nothing before the confirmation";
  CurrencyExtensions::SetCurrency(meta(), "diamond", 3);  // spent elsewhere meanwhile
  // Buy looks at the balance again, so 3 diamonds are refused even though the confirmation was
  // opened with 7.
  EXPECT_FALSE(popup->Buy());
  EXPECT_FALSE(magician->isDestroyed());
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 3);

  CurrencyExtensions::SetCurrency(meta(), "diamond", 7);
  // The successful purchase takes 7 - 5 = 2. The second call is refused because the visit is over,
  // and the single charge shows in the balance checked below.
  EXPECT_TRUE(popup->Buy());
  EXPECT_FALSE(popup->Buy()) << "gone";
  EXPECT_TRUE(magician->isDestroyed());
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "diamond"), 2);
  EXPECT_EQ(Stored("pa_c"), 12);
  EXPECT_EQ(Stored("pa_d"), 12);
  ASSERT_EQ(UIViews::Popup::Reward.Shown().size(), 1u);
  const RewardPopupProperties& reward = UIViews::Popup::Reward.Shown().front();
  EXPECT_TRUE(reward.autoOpen);
  // Both plants come in one reward popup, not in one each.
  EXPECT_EQ(reward.materials.size(), 2u);
}

}  // namespace

namespace {

// The shipped magician template, brought up by the view system.
using MagicianView = world_view_testing::WorldViewTest;

TEST_F(MagicianView, AppearsWithAFlourishThenIdles) {
  Start();
  // A fatal assertion inside Start returns only from Start, so the test has to stop itself here.
  if (HasFatalFailure()) return;
  contexts.game().cameraEntity()->AddOrtographicSize(5);
  // Starting from an entity with a position avoids the random placement and allows the exact
  // comparison at the end.
  GameEntity* restored = contexts.game().CreateEntity();
  restored->AddPosition({1, 1, 0});
  CreateMagicianSystem::CreateMagician(restored);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(restored->hasView());
  auto* view = dynamic_cast<MagicianViewController*>(restored->view().controller.get());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->anim.get(), nullptr);
  EXPECT_TRUE(view->anim->IsPlaying("MagicianAppear"));
  // Sixty frames are enough for the appearing clip to end and the idle one to take over.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_TRUE(view->anim->IsPlaying("MagicianIdle"));
  EXPECT_EQ(view->gameObject()->localPosition(), (engine::Vec3{1, 1, 0}));
}

}  // namespace
