/*
 * Follows goods from a ripe plant to the player's stock. Harvesting destroys plants and drops
 * piles, which first spread out to a landing place; a landed pile within reach is then marked as
 * pulled, and the collect system either draws it to its collector or credits it. Materials end up
 * in the warehouse and currencies on their currency entity. Tests call the harvest system's static
 * functions for one stage at a time, and use Frame to run the spreading and collecting systems
 * with a time step they choose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/player_level/StatsDataExtensions.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/collectibles/CollectibleProductCollectSystem.h"
#include "game/world/collectibles/HeroHarvestSystem.h"
#include "game/world/collectibles/SpawnCollectibleSystem.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameMatcher.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/EntityLink.h"
#include "screens/SceneTypes.h"
#include "support/Currencies.h"
#include "tests/game/island/IslandFixture.h"
#include "ui/flying/BoardFlyingObjectData.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The hero at (0, -1.5) on the fixture's board, a ripe-plant kind "pa_c"
// yielding 3 a harvest, a golden-bush multiplier of 2 and a basic item kind.
class HarvestAndCollect : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    ConfigManager::LoadJsonData(R"({
      "pa_c": {"PlantConfig": {"harvestYields": [3], "harvestTimes": [1]}, "Tag": {"tags": "plant"}},
      "golden_bush": {"GoldenBushConfig": {"goldenBushResourceMultiplier": 2}},
      "drop_world": {"WorldConfig": {"dropBlueprint": true}},
      "tool": {"Tag": {"tags": "basic_item"}}
    })");
    // What a plant in the world yields is looked up through this meta entity, whose unique id
    // matches the plant's config id. At level 1 the yield is the table's single entry, 3.
    MetaEntity* kind = meta().CreateEntity();
    kind->AddUniqueId("pa_c");
    kind->isPlant(true);
    kind->AddLevel(1);
    meta().SetWarehouse({});
    SetStat(HeroStatTypes::HARVEST_RADIUS, 0.3);
    SetStat(HeroStatTypes::COLLECT_RADIUS, 1);
    heroEntity = game().CreateEntity();
    heroEntity->AddHero(false, Vec2{});
    heroEntity->AddPosition({0, -1.5f, 0});
  }

  // Ready for harvest from the start; a test that needs a growing plant clears the flag
  // afterwards. An id with no meta entity behind it makes a plant of unknown kind.
  GameEntity* RipePlant(Vec3 at, const std::string& id = "pa_c") {
    GameEntity* plant = Linked(at);
    plant->isPlant(true);
    plant->AddConfigId(id);
    plant->isPlantReadyToCollect(true);
    return plant;
  }
  // A pile lying free, its view a collider.
  GameEntity* Pile(Vec3 at, const std::string& id, double amount) {
    GameEntity* pile = Linked(at);
    pile->AddCollectibleProduct(id, amount);
    pile->isCollectible(true);
    return pile;
  }
  // Skips entities already marked as destroyed, which the group may still hold. The result is a
  // separate list, so ClearPiles can destroy entities while walking through it.
  std::vector<GameEntity*> Piles() {
    std::vector<GameEntity*> piles;
    for (GameEntity* e : game().GetGroup(GameMatcher::CollectibleProduct()).GetEntities<GameEntity>())
      if (!e->isDestroyed()) piles.push_back(e);
    return piles;
  }
  // The pile amounts, largest first, of the piles with the template.
  std::vector<double> Amounts(const char* prefab = HeroHarvestSystem::kProductPrefab) {
    std::vector<double> amounts;
    for (GameEntity* pile : Piles())
      if (pile->hasPrefab() && pile->prefab().path == prefab) amounts.push_back(pile->collectibleProduct().amount);
    // Sorting through reverse iterators gives descending order, so expected lists do not depend on
    // the order in which piles were made.
    std::sort(amounts.rbegin(), amounts.rend());
    return amounts;
  }
  void ClearPiles() {
    for (GameEntity* pile : Piles()) pile->Destroy();
  }
  void Frame(float dt) {
    // The time step is set before either system runs. Spreading comes before collecting, as a pile
    // has to land before it can be pulled.
    SetDelta(dt);
    spawn.Execute();
    collect.Execute();
  }
  int32_t Stored(const std::string& id) {
    const auto& plants = meta().warehouse().plants;
    // A product that was never stored has no entry and counts as 0.
    return plants.contains(id) ? plants.at(id) : 0;
  }

  GameEntity* heroEntity = nullptr;
  SpawnCollectibleSystem spawn{contexts};
  CollectibleProductCollectSystem collect{contexts};
};

using PileAmounts = std::vector<double>;

TEST_F(HarvestAndCollect, ADropSplitsEvenlyIntoAtMostTenPilesOrFiveInPerformanceMode) {
  struct Case {
    float amount;
    bool performance;
    PileAmounts piles;
  };
  // The number of piles is the amount, capped at ten or five. Each gets the whole quotient, and
  // the remainder goes out one unit at a time: 18 over ten piles is 1 each with 8 left, so eight
  // hold 2 and two hold 1. In performance mode 12 over five is 2 each with 2 left. Zero or less
  // drops nothing.
  const std::vector<Case> cases = {
      {18, false, {2, 2, 2, 2, 2, 2, 2, 2, 1, 1}},
      {17, false, {2, 2, 2, 2, 2, 2, 2, 1, 1, 1}},
      {25, false, {3, 3, 3, 3, 3, 2, 2, 2, 2, 2}},
      {3, false, {1, 1, 1}},
      {7, true, {2, 2, 1, 1, 1}},
      {12, true, {3, 3, 2, 2, 2}},
      {0, false, {}},
      {-2, false, {}},
  };
  StatsData stats = StatsDataExtensions::NewStatsData();
  meta().SetStats(stats);
  for (const Case& c : cases) {
    // Written for each case in both directions, so no case inherits the mode of the one before.
    // The stats have to be set on the context first.
    StatsDataExtensions::SetPerformanceModeEnabled(meta().stats().data, c.performance);
    HeroHarvestSystem::DropMaterial(game(), {0, -1.5f, 0}, "pa_c", c.amount, false);
    EXPECT_EQ(Amounts(), c.piles) << c.amount;
    for (GameEntity* pile : Piles()) {
      ASSERT_TRUE(pile->hasSpawnCollectible());
      EXPECT_FLOAT_EQ(pile->spawnCollectible().duration, 0.15f);
      EXPECT_EQ(pile->spawnCollectible().startPosition, (Vec3{0, -1.5f, 0}));
      const Vec3 t = pile->spawnCollectible().targetPosition - Vec3{0, -1.5f, 0};
      // The landing place is random, so the distance from the drop point is checked, squared and
      // with a little room for rounding.
      EXPECT_LE(t.x * t.x + t.y * t.y, 1.0001f) << "within the unit disc";
      EXPECT_FALSE(pile->hasCollectCollectible());
    }
    // Without this the next case would count these piles too.
    ClearPiles();
  }
  // The last argument asks for the piles to go to the hero by themselves: they already name their
  // collector while they are still spreading.
  HeroHarvestSystem::DropMaterial(game(), {0, -1.5f, 0}, "pa_c", 2, true);
  for (GameEntity* pile : Piles()) {
    ASSERT_TRUE(pile->hasCollectCollectible()) << "pulled as soon as it lands";
    EXPECT_EQ(pile->collectCollectible().targetEntity.Get(), heroEntity);
    EXPECT_FLOAT_EQ(pile->collectCollectible().dirMul, -1);
  }
}

TEST_F(HarvestAndCollect, ACurrencyDropMakesAtMostOnePiecePerUnit) {
  struct Case {
    int32_t amount, pieceLimit;
    PileAmounts pieces;
  };
  // Unlike materials, the whole remainder goes to one piece: 11 in 4 pieces is 2 each with 3 left,
  // giving 5, 2, 2, 2. A limit of 0 means no limit, so 6 makes six pieces of 1. A limit above the
  // amount is cut down to it, so 2 with a limit of 3 makes two pieces.
  const std::vector<Case> cases = {
      {11, 4, {5, 2, 2, 2}}, {6, 0, {1, 1, 1, 1, 1, 1}}, {10, 3, {4, 3, 3}}, {2, 3, {1, 1}}, {0, 0, {}}, {-1, 2, {}}};
  for (const Case& c : cases) {
    HeroHarvestSystem::DropCurrency("gold", c.amount, c.pieceLimit, {0, -1.5f, 0}, false);
    EXPECT_EQ(Amounts(HeroHarvestSystem::kCurrencyPrefab), c.pieces) << c.amount << " / " << c.pieceLimit;
    ClearPiles();
  }
}

TEST_F(HarvestAndCollect, TheHeroHarvestsJustAheadWhileWalkingAndMergedAndGoldenPlantsYieldMore) {
  HeroHarvestSystem harvest{contexts};
  GameEntity* ahead = RipePlant({0, -0.9f, 0});  // 0.6 up from the hero
  // Merging adds 2 further plants to the one standing there, so this counts as 3. With the yield
  // of 3 and the golden multiplier of 2 that makes 18, which is split as in the drop test above.
  ahead->AddMergedPlant(2);
  ahead->isGoldenSeed(true);
  // As far from the hero as the first plant, but on the other side. With a radius of 0.3 neither
  // is reached from where the hero stands, so the harvest must be centred ahead of it in the
  // walking direction.
  GameEntity* behind = RipePlant({0, -2.1f, 0});
  GameEntity* growing = RipePlant({0.1f, -0.9f, 0});
  growing->isPlantReadyToCollect(false);

  // The direction already points at the plant; just the walking flag differs from the second call
  // below, so that flag alone decides.
  heroEntity->ReplaceHero(false, {0, 1});
  harvest.Execute();
  EXPECT_FALSE(ahead->isDestroyed()) << "standing still harvests nothing";

  heroEntity->ReplaceHero(true, {0, 1});
  harvest.Execute();
  EXPECT_TRUE(ahead->isDestroyed());
  EXPECT_TRUE(ahead->isMaterialHarvested());
  EXPECT_TRUE(heroEntity->isHeroHarvested());
  EXPECT_FALSE(behind->isDestroyed());
  EXPECT_FALSE(growing->isDestroyed());
  EXPECT_EQ(Amounts(), (PileAmounts{2, 2, 2, 2, 2, 2, 2, 2, 1, 1})) << "3 plants x 3 x 2";
}

TEST_F(HarvestAndCollect, APlantWithoutItsKindGoesAndDropsNothing) {
  GameEntity* stray = RipePlant({0, -1.5f, 0}, "pa_unknown");
  HeroHarvestSystem::Harvest({0, -1.5f, 0}, 0.3f, false);
  EXPECT_TRUE(stray->isDestroyed());
  EXPECT_TRUE(Piles().empty());
}

TEST_F(HarvestAndCollect, BlueprintsRollOncePerPlantOnlyWithABasicItemInAWorldThatDropsThem) {
  // A chance of 1 makes each roll succeed, so the number of blueprints equals the number of rolls.
  SetStat(HeroStatTypes::BLUEPRINT_DROP_CHANCE, 1);
  struct Case {
    bool ownsItem;
    const char* world;
    size_t blueprints;
  };
  for (const Case& c : {Case{false, "drop_world", 0}, Case{true, "world", 0}, Case{true, "drop_world", 3}}) {
    // The item is made once and stays for the remaining cases, so a case without it has to come
    // before those with it.
    if (c.ownsItem && ContextsExtensions::GetEntitiesWithConfigId(meta(), "tool").empty()) {
      MetaEntity* item = meta().CreateEntity();
      item->AddConfigId("tool");
      item->AddItem(1, 1, ItemRarity::Common);
    }
    game().ReplaceWorld(c.world);
    GameEntity* plant = RipePlant({0, -1.5f, 0});
    // Counts as 3 plants, hence three rolls and three blueprints in the last case.
    plant->AddMergedPlant(2);
    HeroHarvestSystem::Harvest({0, -1.5f, 0}, 0.3f, false);
    const PileAmounts blueprints = Amounts(HeroHarvestSystem::kCurrencyPrefab);
    EXPECT_EQ(blueprints.size(), c.blueprints) << c.ownsItem << c.world;
    for (GameEntity* pile : Piles()) {
      // The harvest also drops the plant's own material, so the piles are told apart by their
      // template.
      if (pile->prefab().path == HeroHarvestSystem::kCurrencyPrefab) {
        EXPECT_EQ(pile->collectibleProduct().id, "blueprint_tool") << "before the item tutorial";
      }
    }
    ClearPiles();
  }
}

TEST_F(HarvestAndCollect, ASpreadingPileIsNeverTakenAndLandsAfterTheSpread) {
  HeroHarvestSystem::DropMaterial(game(), {0, -1.5f, 0}, "pa_c", 1, false);
  ASSERT_EQ(Piles().size(), 1u);
  GameEntity* pile = Piles()[0];
  engine::GameObject* view = engine::GameObject::Create("pile view");
  // Pickup finds piles through their colliders and the link back to the entity. No view system
  // runs here, so the view is put together by hand.
  view->AddComponent<physics::CircleCollider2D>()->radius = 0.1f;
  view->AddComponent<physics::EntityLink>()->Link(pile);
  view->SetPosition({0, -1.5f, 0});
  const Vec3 target = pile->spawnCollectible().targetPosition;
  Frame(0.05f);
  // The pile lands at most 1 away from the drop point, so a radius of 2 covers it anywhere on its
  // way. Being refused here is due to the spreading and not to the distance.
  HeroHarvestSystem::CollectCollectible({0, -1.5f, 0}, 2, true);
  EXPECT_FALSE(pile->hasCollectCollectible());
  Frame(0.05f);
  Frame(0.05f);
  // Four frames of 0.05 s make 0.2 s, which is past the 0.15 s the spread lasts.
  Frame(0.05f);
  EXPECT_FALSE(pile->hasSpawnCollectible());
  const Vec3 at = pile->position().value;
  EXPECT_NEAR(at.x, target.x, 0.02f);
  EXPECT_NEAR(at.y, target.y, 0.02f);
  HeroHarvestSystem::CollectCollectible({0, -1.5f, 0}, 2, true);
  EXPECT_TRUE(pile->hasCollectCollectible());
}

TEST_F(HarvestAndCollect, APulledMaterialBacksOffTurnsAndEntersTheWarehouseOnArrival) {
  GameEntity* pile = Pile({0.5f, -1.5f, 0}, "pa_c", 2.7);
  HeroHarvestSystem::CollectCollectible({0, -1.5f, 0}, 1, true);
  ASSERT_TRUE(pile->hasCollectCollectible());
  struct Step {
    float x;  // after the frame
    float dirMul;
  };
  // Frames of 1/16 s: steps of 10 x 1/16 x the old multiplier, which grows
  // by 10 x 1/16 a frame up to 1.
  const std::vector<Step> steps = {
      {1.125f, -0.375f}, {1.359375f, 0.25f}, {1.203125f, 0.875f}, {0.65625f, 1}, {0.03125f, 1}};
  for (const Step& s : steps) {
    Frame(0.0625f);
    EXPECT_NEAR(pile->position().value.x, s.x, 1e-4) << s.dirMul;
    EXPECT_NEAR(pile->collectCollectible().dirMul, s.dirMul, 1e-4);
    EXPECT_EQ(Stored("pa_c"), 0);
  }
  // With 0.03125 left and a step of 0.625 the pile arrives in this frame. The amount of 2.7 enters
  // the warehouse as 2.
  Frame(0.0625f);
  EXPECT_TRUE(pile->isDestroyed());
  EXPECT_TRUE(pile->isMaterialCollected());
  EXPECT_EQ(Stored("pa_c"), 2) << "truncated";
}

TEST_F(HarvestAndCollect, AStoredMaterialsIconFliesOnToTheWarehouseButton) {
  // The pool instance is shared between tests, so it is emptied before the scene loads and again
  // at the end.
  SceneObjectPool::Instance().Reset();
  InstallSceneFiles(engine());
  ASSERT_NE(engine().scenes().Load("UI"), nullptr);
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  ASSERT_NE(module, nullptr);
  ASSERT_TRUE(module->HasTarget("Warehouse")) << "the shipped bottom panel's Storage button";
  std::vector<std::shared_ptr<FlyingObjectData>> created;
  // The handler writes into the local list above, which records the icons in the order they are
  // created.
  module->OnFlyingObjectCreated.Subscribe(FlyingObjectModule::FlyingObjectEvent::Handler::From(
      [&](FlyingObjectModule*, const FlyingObjectEventArgs& args) { created.push_back(args.data); }));

  GameEntity* pile = Pile({0.5f, -1.5f, 0}, "pa_c", 2);
  HeroHarvestSystem::CollectCollectible({0, -1.5f, 0}, 1, true);
  // Ends when the pile arrives. It starts where the pile in the test above does and takes the same
  // steps, so this is six frames.
  while (!pile->isDestroyed()) {
    Frame(0.0625f);
    EXPECT_TRUE(pile->isDestroyed() || created.empty()) << "no icon before the pile arrives";
  }
  ASSERT_EQ(created.size(), 1u);
  const auto* icon = dynamic_cast<const BoardFlyingObjectData*>(created[0].get());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->targetId, "Warehouse");
  EXPECT_EQ(icon->objectId, "pa_c");
  EXPECT_EQ(icon->amount, 2);
  EXPECT_EQ(Stored("pa_c"), 2) << "stored on arrival, not when the icon lands";
  // Icons still in flight are cancelled before the pool is emptied, so none is left over for a
  // later test.
  module->CancelAllFlyingObjects(true);
  SceneObjectPool::Instance().Reset();
}

TEST_F(HarvestAndCollect, ReachingTheHeroWhileStillBackingOffTakesNothing) {
  GameEntity* pile = Pile({0.1f, -1.5f, 0}, "pa_c", 1);  // the first step is longer than the way
  HeroHarvestSystem::CollectCollectible({0, -1.5f, 0}, 1, true);
  Frame(0.05f);
  EXPECT_FALSE(pile->isDestroyed());
  // The step is 10 x 0.05 = 0.5 outwards, from 0.1 to 0.6. That is longer than the distance to the
  // hero, so comparing lengths alone would take it for an arrival; the direction has to count as
  // well.
  EXPECT_NEAR(pile->position().value.x, 0.6f, 1e-5) << "backed off";
  EXPECT_EQ(Stored("pa_c"), 0);
}

TEST_F(HarvestAndCollect, ACurrencyIsCreditedAtOnceAndOneWhenItsAmountIsNotPositive) {
  testing_support::MakeCurrency(contexts, "gold", 10);
  struct Case {
    double amount, credited;
  };
  for (const Case& c : {Case{3, 3}, Case{0, 1}, Case{-4, 1}}) {
    GameEntity* pile = Pile({0.9f, -1.5f, 0}, "gold", c.amount);
    MetaEntity* gold = ContextsExtensions::GetEntityWithUniqueId(meta(), "gold");
    // Read anew for each case because the credits add up: 10 becomes 13, then 14, then 15.
    const double was = gold->currency().amount;
    HeroHarvestSystem::CollectCollectible({0, -1.5f, 0}, 1, true);
    Frame(0.05f);
    EXPECT_TRUE(pile->isDestroyed());
    EXPECT_DOUBLE_EQ(gold->currency().amount - was, c.credited) << c.amount;
    EXPECT_EQ(pile->position().value, (Vec3{0.9f, -1.5f, 0})) << "currencies do not travel";
  }
}

TEST_F(HarvestAndCollect, APileWhoseCollectorWentOrWasRecycledLiesAgain) {
  GameEntity* pet = game().CreateEntity();
  pet->AddPosition({0, -1.5f, 0});
  GameEntity* pile = Pile({0.5f, -1.5f, 0}, "pa_c", 1);
  // The collector is kept as a handle together with its creation index. Entities can be reused, so
  // the index is what tells whether the handle still means the one that began the pull.
  pile->AddCollectCollectible(entities::EntityHandle<GameEntity>(pet), pet->creationIndex(), -1);
  pet->Destroy();
  Frame(0.05f);
  EXPECT_FALSE(pile->hasCollectCollectible());
  // The pull is dropped before any movement, so the pile lies exactly where it was.
  EXPECT_EQ(pile->position().value, (Vec3{0.5f, -1.5f, 0}));

  // The hero is alive here but the index is one too high, which stands for an entity that was
  // recycled after the pull began. The pull must end just as it does when the collector is gone.
  pile->AddCollectCollectible(entities::EntityHandle<GameEntity>(heroEntity), heroEntity->creationIndex() + 1, -1);
  Frame(0.05f);
  EXPECT_FALSE(pile->hasCollectCollectible()) << "another entity's creation index";
  HeroHarvestSystem::CollectCollectible({0, -1.5f, 0}, 1, true);
  EXPECT_TRUE(pile->hasCollectCollectible()) << "free to be picked up anew";
}

}  // namespace
