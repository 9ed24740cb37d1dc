/*
 * Tests item effects that change what a harvest yields: extra materials, gold, plants raining
 * down, a sweep round the hero and speed boosts after a pickup. Each test parses a script into an
 * effect entity, builds the matching system by hand and calls Execute as often as frames are
 * wanted, so time passes only in steps given by SetDelta. Results are read from the shared
 * contexts: collectible piles, plants, cooldown components on the effect and booster entities.
 * Cooldowns are removed by hand where a test wants an effect to be due at once.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/views/ViewController.h"
#include "framework/script/VelkScript.h"
#include "game/combat/harvest_effects/HarvestEffectScriptFunctions.h"
#include "game/combat/harvest_effects/HarvestItemEffectSystems.h"
#include "game/combat/harvest_effects/ScytheView.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/combat/harvest_effects/harvest_effects.ecs.h"
#include "generated/game/events/butterfly/butterfly.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/entities/Group.h"
#include "tests/game/island/IslandFixture.h"
#include "tests/game/world/npcs/NpcFixture.h"

namespace {

// The main world with its hero standing on the board with a view, and the
// harvest effect functions registered.
class HarvestEffects : public npc_test::NpcTest {
 protected:
  // The base SetUp comes first because the hero entity is used further down. The functions are
  // registered under the names that the scripts in the tests call, so a new script function has to
  // be added here before Make can run it. The tag on "blueprint_tool" is what later tells a
  // blueprint from other loot.
  void SetUp() override {
    NpcTest::SetUp();
    VelkScript::AddFunction<DropExtraMaterialOnHarvestVSF>("DropExtraMaterialOnHarvest");
    VelkScript::AddFunction<DropGoldOnHarvestVSF>("DropGoldOnHarvest");
    VelkScript::AddFunction<DropMaterialsVSF>("DropMaterials");
    VelkScript::AddFunction<DropMaterialsGoldenBuffVSF>("DropMaterialsGoldenBuff");
    VelkScript::AddFunction<SpeedMulOnCollectBlueprintVSF>("SpeedMulOnCollectBlueprint");
    VelkScript::AddFunction<SpeedMulOnCollectEventVSF>("SpeedMulOnCollectEvent");
    VelkScript::AddFunction<SuperHarvestVSF>("SuperHarvest");
    ConfigManager::LoadJsonData(R"({"blueprint_tool": {"Tag": {"tags": "blueprint"}}})");
    engine::GameObject* view = engine::GameObject::Create("hero view");
    heroEntity->AddView(engine::Ref<ViewController>(view->AddComponent<ViewController>()));
    // This 0.3 is the base of the sweep's reach: with a rangeAdd of 1 the tests expect 1.3.
    SetStat(HeroStatTypes::HARVEST_RADIUS, 0.3);
  }
  // The effect entity a script makes.
  EffectEntity* Make(const std::string& script) {
    // Runs without function data, so only scripts that need no arguments from outside fit here.
    // The result is null if the script made something other than an effect entity.
    const ScriptValue made = VelkScript::ParseFunction(script)->Execute(nullptr);
    return dynamic_cast<EffectEntity*>(made.As<entities::Entity*>());
  }
  // Sets the harvested flag directly, so a system sees a finished harvest without a hero reaping.
  // Each call makes a new plant, which counts as one harvest.
  GameEntity* Harvested(engine::Vec3 at = {0, -1.5f, 0}) {
    GameEntity* plant = game().CreateEntity();
    plant->isPlant(true);
    plant->AddConfigId("pa_a");
    plant->AddPosition(at);
    plant->isMaterialHarvested(true);
    return plant;
  }
  // Piles of each id, by amount.
  std::map<double, int> Piles(const std::string& id) {
    // Two piles of 1 and one pile of 2 give {1: 2, 2: 1}. Reading an amount that never dropped
    // with [] yields 0, which the tests rely on.
    std::map<double, int> piles;
    for (GameEntity* e : game().GetGroup(GameMatcher::CollectibleProduct()).GetEntities<GameEntity>())
      if (e->collectibleProduct().id == id) ++piles[e->collectibleProduct().amount];
    return piles;
  }
  void DestroyFlagged() {
    // Collects first and destroys afterwards, since destroying an entity takes it out of the group
    // being walked.
    std::vector<GameEntity*> gone;
    for (GameEntity* e : game().GetGroup(GameMatcher::Destroyed()).GetEntities<GameEntity>()) gone.push_back(e);
    for (GameEntity* e : gone) e->Destroy();
  }
};

// A quarter per harvest adds up to 0.25, 0.5, 0.75 and 1, so the first whole material falls on the
// fourth. Earlier plants stay flagged as harvested; were they counted again on each run, the sum
// would be 0.25, 0.75 and 1.5, and the drop would come on the third.
TEST_F(HarvestEffects, ExtraMaterialsCarryTheirFractionsUntilAWholeOneDrops) {
  DropExtraMaterialOnHarvestItemEffectSystem extra{contexts};
  EffectEntity* effect = Make(R"(#DropExtraMaterialOnHarvest("extraAmount":0.25))");
  for (int harvest = 1; harvest <= 4; ++harvest) {
    Harvested();
    extra.Execute();
    EXPECT_EQ(Piles("pa_a")[1], harvest == 4 ? 1 : 0) << "harvest " << harvest;
  }
  // The dropped material is taken off the counter. Quarters are exact in binary, so no remainder
  // is left by rounding.
  EXPECT_FLOAT_EQ(effect->extraMaterialCounter().amount["pa_a"], 0);

  // A plant nobody grows drops nothing extra.
  GameEntity* stranger = Harvested();
  // The id changes before the system runs again, so this harvest is seen only under the unknown
  // id.
  stranger->ReplaceConfigId("pa_unknown");
  for (int i = 0; i < 4; ++i) extra.Execute();
  // Asks with contains because [] would itself insert the key.
  EXPECT_FALSE(effect->extraMaterialCounter().amount.contains("pa_unknown"));
}

TEST_F(HarvestEffects, GoldDropsByTheChancesOfTheEffectsAndTheRestDropsNothing) {
  struct Case {
    float first, second;
    double none;  // share of harvests without gold
  };
  for (const Case c : {Case{0.3f, 0.2f, 0.5}, Case{0.7f, 0.5f, 0}}) {
    DropGoldOnHarvestItemEffectSystem gold{contexts};
    EffectEntity* a = Make("#DropGoldOnHarvest(\"chance\":" + std::to_string(c.first) + ",\"goldAmount\":1)");
    EffectEntity* b = Make("#DropGoldOnHarvest(\"chance\":" + std::to_string(c.second) + ",\"goldAmount\":2)");
    // The standard deviation of a share over 2000 draws is at most about 0.011, so the tolerance
    // of 0.04 leaves more than three of them and random failures stay rare.
    constexpr int kHarvests = 2000;
    for (int i = 0; i < kHarvests; ++i) Harvested();
    gold.Execute();
    std::map<double, int> piles = Piles("gold");
    const double total = c.first + c.second;
    // Chances that sum to less than 1 are used as they are; only a sum above 1 is scaled down.
    const double share = c.none > 0 ? 1.0 : total;  // the weights' sum
    EXPECT_NEAR(piles[1] / double(kHarvests), c.first / share, 0.04) << c.first;
    EXPECT_NEAR(piles[2] / double(kHarvests), c.second / share, 0.04) << c.second;
    EXPECT_NEAR(1 - (piles[1] + piles[2]) / double(kHarvests), c.none, 0.04);
    // An exact count, as the tolerance above would hide a few empty harvests.
    if (c.none == 0) {
      EXPECT_EQ(piles[1] + piles[2], kHarvests);
    }
    // Piles and both effects must go before the next case, or its counts and weights would include
    // those of this one.
    for (GameEntity* e : game().GetGroup(GameMatcher::CollectibleProduct()).GetEntities<GameEntity>())
      e->isDestroyed(true);
    DestroyFlagged();
    a->Destroy();
    b->Destroy();
  }
}

// Steps are half a second, so a cooldown of 1 takes two runs on land, while four runs at sea leave
// it untouched. The stat and the world's state decide whether a rain that is due makes plants.
TEST_F(HarvestEffects, MaterialRainWaitsItsCooldownStandsStillAtSeaAndNeedsItsStat) {
  DropMaterialsItemEffectSystem rain{contexts};
  SetDelta(0.5f);
  EffectEntity* effect = Make(R"(#DropMaterials("amount":3,"cooldown":1))");
  ASSERT_TRUE(effect->hasDropMaterialsCooldown());
  heroEntity->isInSea(true);
  for (int i = 0; i < 4; ++i) rain.Execute();
  EXPECT_DOUBLE_EQ(effect->dropMaterialsCooldown().remainingTime, 1) << "swimming";
  heroEntity->isInSea(false);
  rain.Execute();
  rain.Execute();
  // The cooldown ran out, yet without DROP_MATERIALS_AMOUNT nothing rains.
  EXPECT_TRUE(game().GetGroup(GameMatcher::Plant()).count() == 0);
  ASSERT_TRUE(effect->hasDropMaterialsCooldown()) << "the rain started its next cooldown";

  // Having the stat is enough, even at 0: the script's amount of 3 then gives three plants.
  SetStat(HeroStatTypes::DROP_MATERIALS_AMOUNT, 0);
  // Without its cooldown the effect is due on the very next run.
  effect->RemoveDropMaterialsCooldown();
  rain.Execute();
  EXPECT_EQ(game().GetGroup(GameMatcher::Plant()).count(), 3u);
  for (GameEntity* plant : game().GetGroup(GameMatcher::Plant()).GetEntities<GameEntity>())
    EXPECT_TRUE(plant->hasMove());

  // A completed world rains no more.
  effect->RemoveDropMaterialsCooldown();
  game().worldEntity()->AddWorldCompleted(0);
  rain.Execute();
  EXPECT_EQ(game().GetGroup(GameMatcher::Plant()).count(), 3u);
}

// The buff is a separate effect entity, and its state at the moment of the rain decides what the
// plants become.
TEST_F(HarvestEffects, AnActiveGoldenBuffMakesTheRainedPlantsGoldenSeeds) {
  DropMaterialsItemEffectSystem rain{contexts};
  SetStat(HeroStatTypes::DROP_MATERIALS_AMOUNT, 0);
  EffectEntity* effect = Make(R"(#DropMaterials("amount":2,"cooldown":1))");
  EffectEntity* buff = Make(R"(#DropMaterialsGoldenBuff("amount":0,"cooldown":0))");
  ASSERT_NE(buff, nullptr);
  EXPECT_TRUE(buff->isDropMaterialsGoldenBuffItemEffect());
  // Golden while the buff is active, plain once it has been deactivated.
  for (const bool active : {true, false}) {
    buff->isEffectDeactivated(!active);
    // Clears the plants of the previous pass, or the second count would be 4 instead of 2.
    for (GameEntity* plant : game().GetGroup(GameMatcher::Plant()).GetEntities<GameEntity>()) plant->isDestroyed(true);
    DestroyFlagged();
    // In the first pass this removes the cooldown the script came with, in the second the one
    // started by the last rain.
    effect->RemoveDropMaterialsCooldown();
    rain.Execute();
    ASSERT_EQ(game().GetGroup(GameMatcher::Plant()).count(), 2u) << active;
    for (GameEntity* plant : game().GetGroup(GameMatcher::Plant()).GetEntities<GameEntity>())
      EXPECT_EQ(plant->isGoldenSeed(), active);
  }
}

// A sweep lasts 0.5 s, which is four frames of 0.125 s. The first part checks that the cooldown
// rests at sea and loses one frame on land: 2 - 0.125 = 1.875.
TEST_F(HarvestEffects, ASuperHarvestReapsAllRoundEveryFrameForHalfASecond) {
  SuperHarvestItemEffectSystem super{contexts};
  SetDelta(0.125f);
  SetStat(HeroStatTypes::SUPER_HARVEST_RANGE, 0);
  EffectEntity* effect = Make(R"(#SuperHarvest("rangeAdd":1,"cooldown":2))");
  heroEntity->isInSea(true);
  super.Execute();
  super.Execute();
  EXPECT_FLOAT_EQ(effect->superHarvestCooldown().remainingTime, 2) << "swimming";
  heroEntity->isInSea(false);
  super.Execute();
  EXPECT_FLOAT_EQ(effect->superHarvestCooldown().remainingTime, 1.875f);
  effect->RemoveSuperHarvestCooldown();
  // HARVEST_RADIUS 0.3 plus the script's rangeAdd of 1, with SUPER_HARVEST_RANGE at 0.
  EXPECT_FLOAT_EQ(ScytheView::Reach(), 1.3f);

  // A plant 1 unit away lies beyond the walk's reach, within the sweep's 1.3.
  int frames = 0;
  for (int frame = 0; frame < 8; ++frame) {
    // A new ripe plant each frame, so that every frame of the sweep has to reap anew to be
    // counted.
    GameEntity* plant = RipePlant({1, -1.5f, 0});
    super.Execute();
    // Read before DestroyFlagged, after which the plant may no longer exist.
    frames += plant->isMaterialHarvested() ? 1 : 0;
    if (!plant->isMaterialHarvested()) plant->isDestroyed(true);
    DestroyFlagged();
    if (frame == 0) {
      EXPECT_TRUE(effect->hasSuperHarvest());
    }
  }
  // The other four frames use up only 0.5 s of the 2 s cooldown, so no second sweep can begin
  // inside the loop.
  EXPECT_EQ(frames, 4) << "0.5 s of 0.125 s frames, then the next cooldown";
  EXPECT_TRUE(effect->hasSuperHarvestCooldown());

  // With the cooldown gone, the completed world is the one thing left to hold the sweep back.
  effect->RemoveSuperHarvestCooldown();
  game().worldEntity()->AddWorldCompleted(0);
  super.Execute();
  EXPECT_FALSE(effect->hasSuperHarvest()) << "a completed world";
}

TEST_F(HarvestEffects, TheScytheGrowsToTheSweepsReachAndTurnsRoundTheHero) {
  auto format = island_test::InstallTemplates(engine());
  SetStat(HeroStatTypes::SUPER_HARVEST_RANGE, 0);
  Make(R"(#SuperHarvest("rangeAdd":1,"cooldown":2))");
  engine::GameObject* hero = engine::GameObject::Create("hero");
  // A parent scaled by 2 means the scythe needs a local scale of 0.65 to measure 1.3 in the world.
  hero->SetLocalScale({2, 2, 1});
  std::string error;
  engine::GameObject* scythe = format->Instantiate("Prefabs/VFX/VFX_Scythe", hero, error);
  ASSERT_NE(scythe, nullptr) << error;
  EXPECT_FLOAT_EQ(scythe->lossyScale().x, 1.3f) << "the reach in world units, whatever the hero's scale";
  // Half a second round: the turn moves on every frame and stays within it.
  std::vector<float> turns;
  for (int frame = 0; frame < 6; ++frame) {
    RunFrames(4);
    turns.push_back(scythe->localRotation());
  }
  // Strictly growing angles also rule out a wrap back to zero within these 24 frames.
  for (size_t i = 1; i < turns.size(); ++i) EXPECT_GT(turns[i], turns[i - 1]) << i;
  EXPECT_GT(turns[2], 90.0f);
  EXPECT_LE(turns.back(), 360.0f);
}

// Both effects feed one boost. The parts above 1 are added, 1 + 0.5 + 0.25 = 1.75, and so are the
// durations, 3 + 1 = 4.
TEST_F(HarvestEffects, ASecondBlueprintExtendsTheRunningSpeedBoost) {
  SpeedMulOnCollectBlueprintItemEffectSystem blueprints{contexts};
  Make(R"(#SpeedMulOnCollectBlueprint("mul":1.5,"duration":3))");
  Make(R"(#SpeedMulOnCollectBlueprint("mul":1.25,"duration":1))");
  // Makes a pile already on its way to the hero, which the system takes as a pickup.
  auto collect = [this](const std::string& id) {
    GameEntity* pile = game().CreateEntity();
    pile->AddCollectibleProduct(id, 1);
    pile->AddCollectCollectible(entities::EntityHandle<GameEntity>(heroEntity), heroEntity->creationIndex(), -1);
  };
  collect("pa_a");  // no blueprint
  blueprints.Execute();
  EXPECT_EQ(contexts.effect().blueprintSpeedBoosterEffectEntity(), nullptr);
  collect("blueprint_tool");
  blueprints.Execute();
  EffectEntity* boost = contexts.effect().blueprintSpeedBoosterEffectEntity();
  ASSERT_NE(boost, nullptr);
  EXPECT_FLOAT_EQ(boost->tempStatModifyEffect().amount, 1.75f);
  EXPECT_FLOAT_EQ(boost->timedEffect().duration, 4);
  // Altered by hand to tell the cases apart: the elapsed 2 s must survive the next blueprint,
  // while the amount of 9 must be set back to 1.75.
  boost->timedEffect().currentTime = 2;
  boost->tempStatModifyEffect().amount = 9;
  collect("blueprint_tool");
  blueprints.Execute();
  EXPECT_EQ(contexts.effect().blueprintSpeedBoosterEffectEntity(), boost);
  EXPECT_FLOAT_EQ(boost->timedEffect().currentTime, 2);
  // The second blueprint adds another 4 s to the duration and leaves the elapsed time alone, so 6
  // s remain.
  EXPECT_FLOAT_EQ(boost->timedEffect().duration, 8);
  EXPECT_FLOAT_EQ(boost->tempStatModifyEffect().amount, 1.75f);
}

// The event boost has its own booster entity, apart from the blueprint one. One effect gives its
// duration of 2 unchanged.
TEST_F(HarvestEffects, ACollectedButterflyStartsTheEventBoost) {
  SpeedMulOnCollectEventItemEffectSystem butterflies{contexts};
  Make(R"(#SpeedMulOnCollectEvent("mul":1.2,"duration":2))");
  GameEntity* butterfly = game().CreateEntity();
  butterfly->isButterfly(true);
  butterfly->isButterflyCollected(true);
  butterflies.Execute();
  EffectEntity* boost = contexts.effect().eventSpeedBoosterEffectEntity();
  ASSERT_NE(boost, nullptr);
  EXPECT_EQ(boost->tempStatModifyEffect().attribute, HeroStatTypes::SPEED);
  EXPECT_FLOAT_EQ(boost->timedEffect().duration, 2);
}

}  // namespace
