/*
 * Drives a PlantUIView over loaded config, meta entities and event systems, and checks both what
 * the row shows and what an upgrade does to gold, level and flying text. SetUp builds the state
 * the tests share: a map step that caps kinds at 2, 100 gold and two kinds at level 1. A test then
 * calls Initialize with a kind's id, acts on the row and reads it back. Where a test changes
 * entities directly after Initialize, it runs the event systems before it reads the row again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/currencies/CurrencyExtensions.h"
#include "core/tutorial/TutorialEvents.h"
#include "game/island/plants/PlantUIView.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/game/island/plants/plants.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "platform/engine/GameObject.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "tests/ui/flying/FlyingUISceneTest.h"
#include "ui/flying/FlyingObjectData.h"
#include "ui/flying/TextFlyingObjectData.h"

namespace {

using engine::GameObject;

// A row over two kinds of the gold world: "pa_a" costs 10 then 20, "pa_free"
// costs nothing; the map caps kinds at 2, then 3.
class PlantRow : public FlyingUISceneTest {
 protected:
  void SetUp() override {
    FlyingUISceneTest::SetUp();
    ConfigManager::LoadJsonData(R"({
      "pa_a": {"PlantConfig": {"unlockLevel": 2, "harvestYields": [1, 5], "upgradeCosts": [10, 20]}},
      "pa_free": {"PlantConfig": {"upgradeCosts": [0]}},
      "map": {"MapProgressionConfig": {"levels": [{"maxPlantLevel": 2}, {"maxPlantLevel": 3}]}},
      "world": {"WorldConfig": {"currency": "gold"}}
    })");
    events = std::make_unique<MetaEventSystems>(Contexts::sharedInstance());
    MetaContext& m = meta();
    for (const char* id : {"pa_a", "pa_free"}) {
      MetaEntity* kind = m.CreateEntity();
      kind->AddUniqueId(id);
      kind->isPlant(true);
      kind->AddLevel(1);
    }
    gold = m.CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(100);
    m.SetPlayerLevel(1);
    // The first argument picks an entry of the map's levels: 0 gives the plot cap of 2, and the 1
    // set later in the upgrade test gives 3.
    m.SetMapProgression(0, 0);
    m.SetWarehouse(OrderedMap<std::string, int32_t>{{"pa_a", 4}});
    Contexts::sharedInstance().game().SetWorld("world");
    GameObject* row = GameObject::Create("Row");
    row->SetActive(false);
    vm = row->AddComponent<PlantUIView>();
    // With mode None the row waits for the test's own Initialize call, which carries the kind to
    // show.
    vm->initializationMode = ViewModelInitializationMode::None;
  }
  void TearDown() override {
    // Reverse of SetUp: the row goes while the event systems and the contexts it was built on
    // still exist.
    vm->Destroy();
    events.reset();
    FlyingUISceneTest::TearDown();
  }
  MetaContext& meta() { return Contexts::sharedInstance().meta(); }
  MetaEntity& Kind(const char* id) { return *ConfigManager::GetMetaEntity(id); }

  std::unique_ptr<MetaEventSystems> events;
  MetaEntity* gold = nullptr;
  PlantUIView* vm = nullptr;
};

TEST_F(PlantRow, ShowsTheKindNamedByTheArgumentElseItsOwn) {
  vm->plantConfigId = "pa_free";
  vm->Initialize(BindingValue{std::string("pa_a")});
  EXPECT_EQ(vm->PlantId(), "pa_a");
  EXPECT_EQ(vm->Level(), 1);
  EXPECT_EQ(vm->UnlockLevel(), 2);
  // At level 1 the row takes the first of the harvest yields [1, 5]; the upgrade price below is
  // likewise the first of the costs [10, 20].
  EXPECT_EQ(vm->HarvestAmount(), 1);
  EXPECT_EQ(vm->CurrentWarehouseAmount(), 4);
  EXPECT_EQ(vm->PlotLevel(), 2) << "the map's index + 2";
  EXPECT_TRUE(vm->HasMoney());
  EXPECT_TRUE(vm->CanUpgrade());
  EXPECT_NE(vm->UpgradePrice().find("10"), std::string::npos) << vm->UpgradePrice();

  // After Destroy the same row can be initialized again; this argument names no kind, so
  // plantConfigId decides.
  vm->Destroy();
  vm->Initialize(BindingValue{std::string()});
  EXPECT_EQ(vm->PlantId(), "pa_free");
}

TEST_F(PlantRow, AnUpgradeSpendsTheWorldCurrencyAndRaisesTheKind) {
  // The recorder has to exist before the upgrade whose event it counts.
  auto tutorial = std::make_unique<TutorialEventRecorder>(TutorialEvents::PlantUpgraded);
  vm->Initialize(BindingValue{std::string("pa_a")});
  vm->UpgradePlant();
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 90);
  EXPECT_EQ(Kind("pa_a").level().value, 2);
  EXPECT_EQ(Kind("pa_a").plantUpgraded().amount, 1);
  EXPECT_EQ(vm->Level(), 2);
  EXPECT_EQ(tutorial->count(), 1);
  tutorial.reset();
  ASSERT_EQ(created.size(), 1u) << "the spent price rises";
  auto* text = dynamic_cast<TextFlyingObjectData*>(created[0].get());
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->text.find("10"), std::string::npos) << text->text;

  // Level 2 is the plot's cap: affordable, still not upgradable.
  EXPECT_TRUE(vm->IsPlotMaxedOut());
  EXPECT_FALSE(vm->IsMaxedOut()) << "the map goes on to 3";
  EXPECT_FALSE(vm->CanUpgrade());
  // 90 gold would cover the second cost of 20, so at the cap HasMoney is more than a comparison of
  // balance and cost.
  EXPECT_FALSE(vm->HasMoney());
  // The upgrade call checks the cap itself and does not rely on a disabled button: neither gold
  // nor level moves.
  vm->UpgradePlant();
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 90);
  EXPECT_EQ(Kind("pa_a").level().value, 2);

  // At the last map step the cap is final.
  meta().ReplaceMapProgression(1, 0);
  Kind("pa_a").ReplaceLevel(3);
  gold->ReplaceCurrency(90);
  events->Execute();
  EXPECT_TRUE(vm->IsPlotMaxedOut());
  EXPECT_TRUE(vm->IsMaxedOut());
  EXPECT_FALSE(vm->CanUpgrade());
}

TEST_F(PlantRow, WithoutMoneyNothingChanges) {
  gold->ReplaceCurrency(5);
  vm->Initialize(BindingValue{std::string("pa_a")});
  EXPECT_FALSE(vm->HasMoney());
  EXPECT_FALSE(vm->CanUpgrade());
  vm->UpgradePlant();
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 5);
  EXPECT_EQ(Kind("pa_a").level().value, 1);
  EXPECT_FALSE(Kind("pa_a").hasPlantUpgraded());
  // Money arriving is seen by the row.
  gold->ReplaceCurrency(50);
  events->Execute();
  EXPECT_TRUE(vm->CanUpgrade());
}

// The single cost of this kind is 0 and level 1 is below the cap of 2, so the upgrade goes
// through, the 100 gold stay and no price text flies.
TEST_F(PlantRow, AFreeUpgradeShowsNoSpentText) {
  vm->Initialize(BindingValue{std::string("pa_free")});
  ASSERT_TRUE(vm->CanUpgrade());
  vm->UpgradePlant();
  EXPECT_EQ(Kind("pa_free").level().value, 2);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(meta(), "gold"), 100);
  EXPECT_TRUE(created.empty());
}

// With 0 gold the price of 10 can't be paid, yet the first call raises level 1 to 2. The second
// call stops at the plot cap of 2, which a reward does not lift.
TEST_F(PlantRow, ARewardedUpgradeIsFreeButKeepsTheCap) {
  gold->ReplaceCurrency(0);
  vm->Initialize(BindingValue{std::string("pa_a")});
  vm->UpgradePlantWithRewarded();
  EXPECT_EQ(Kind("pa_a").level().value, 2);
  EXPECT_EQ(Kind("pa_a").plantUpgraded().amount, 1);
  vm->UpgradePlantWithRewarded();
  EXPECT_EQ(Kind("pa_a").level().value, 2) << "plot cap";
  EXPECT_TRUE(created.empty());
}

}  // namespace
