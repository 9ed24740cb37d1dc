/*
 * These tests run kill scripts through the script engine and check the collectible entities they
 * leave in the game context, then drive the collect system frame by frame until those drops reach
 * a unit. The first fixture supplies what the drop functions read: a hero stats entity in the meta
 * context and a world with a running dungeon. The second builds on it with drops that are already
 * being pulled. Scripts come first, drops are then read back from the entity group, and currency
 * ends up in the collector's backpack or nowhere.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/utils/Json.h"
#include "game/combat/drops/CollectibleDropCollectSystem.h"
#include "game/combat/drops/CollectibleDropExtensions.h"
#include "game/combat/drops/CollectibleDropScriptFunctions.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "tests/game/combat/combat/CombatFixture.h"

namespace {

using combat_test::CombatTest;

class Drops : public CombatTest {
 protected:
  // The base fixture has to be set up first, because the entities below are created in its
  // contexts. The functions are registered under the names the scripts use after the hash sign, so
  // a script parsed in a test can find them.
  void SetUp() override {
    CombatTest::SetUp();
    VelkScript::AddFunction<DropCurrencyVSF>("DropCurrency");
    VelkScript::AddFunction<DropItemVSF>("DropItem");
    VelkScript::AddFunction<GetHeroStatVSF>("GetHeroStat");
    VelkScript::AddFunction<LimitCurrencyDropVSF>("LimitCurrencyDrop");
    heroStats_ = contexts.meta().CreateEntity();
    heroStats_->AddUnitStats({});
    heroStats_->isHeroStats(true);
    world_ = game().CreateEntity();
    world_->AddWorld("dungeon");
    world_->AddDungeon(1, DungeonComponent_SessionData{});
  }
  // Runs a kill script as the enemies' death does: with the kill position.
  void Kill(const std::string& script, bool withPosition = true) {
    FunctionData data;
    if (withPosition) data.args.Set("position", ScriptValue(engine::Vec3{1, 2, 0}));
    VelkScript::ParseFunction(script)->Execute(&data);
  }
  // Copies the group into a vector, so a test may destroy the drops it walks over without changing
  // the collection under its own loop.
  std::vector<GameEntity*> DropsLying() {
    std::vector<GameEntity*> all;
    for (GameEntity* e : game().GetGroup(GameMatcher::Collectible()).GetEntities<GameEntity>()) all.push_back(e);
    return all;
  }
  // Sets the base value on the shared hero stats entity, so a value stays in force for later kills
  // in the same test until it is set again.
  void HeroStat(const char* stat, double value) {
    UnitStatExtensions::SetBaseValue(heroStats_->unitStats(), StatAttribute{stat}, value);
  }

  MetaEntity* heroStats_ = nullptr;
  GameEntity* world_ = nullptr;
};

TEST_F(Drops, AChanceStatOfNoneNeverDropsAndOfOneAlways) {
  struct Case {
    double chance;
    size_t drops;
  };
  // The chance is a fraction: 0 must give 0 drops from 20 kills and 1 must give 20. Both ends are
  // free of luck, so the test cannot fail by chance.
  for (const Case c : {Case{0, 0}, Case{1, 20}}) {
    HeroStat("DUNGEON_DROP_DIAMOND", c.chance);
    for (int i = 0; i < 20; ++i)
      Kill(R"(#DropCurrency("id":"diamond","amount":1,"chanceStat":"DUNGEON_DROP_DIAMOND"))");
    EXPECT_EQ(DropsLying().size(), c.drops) << c.chance;
    // Clears the field between the two cases; otherwise drops from one case would be counted in
    // the next.
    for (GameEntity* drop : DropsLying()) drop->Destroy();
  }
}

TEST_F(Drops, ADropLandsNearWhereTheEnemyFellAndLiesCollectible) {
  HeroStat("DUNGEON_DROP_COIN_VALUE", 2);
  // The amount is itself a script call: the coin stat of 2 times the "mp" of 3 gives the 6 gold
  // expected below.
  Kill(R"(#DropCurrency("id":"gold","amount":#GetHeroStat("stat":"DUNGEON_DROP_COIN_VALUE","mp":3)))");
  Kill(R"(#DropItem("id":"ring","rarity":"Rare"))");
  const auto drops = DropsLying();
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0]->collectibleCurrencyDrop().id, "gold");
  EXPECT_DOUBLE_EQ(drops[0]->collectibleCurrencyDrop().amount, 6);
  EXPECT_EQ(drops[1]->collectibleItemDrop().id, "ring");
  EXPECT_EQ(drops[1]->collectibleItemDrop().rarity, ItemRarity::Rare);
  for (GameEntity* drop : drops) {
    EXPECT_EQ(drop->prefab().path, "Prefabs/CollectibleDrop");
    EXPECT_EQ(drop->position().value, (engine::Vec3{1, 2, 0}));
    const SpawnCollectibleComponent& landing = drop->spawnCollectible();
    EXPECT_FLOAT_EQ(landing.duration, 0.3f);
    // The drop starts at the kill position and carries a landing target. The offset between the
    // two may be at most 1 long, with a small allowance for float rounding, since the direction
    // and distance are not fixed.
    const engine::Vec3 off = landing.targetPosition - engine::Vec3{1, 2, 0};
    EXPECT_LE(std::sqrt(engine::Dot(off, off)), 1.0f + 1e-5f);
  }
}

TEST_F(Drops, WithoutAPositionNothingDrops) {
  // The position argument is withheld here. The currency drop also carries a limit, because
  // checking the limit is what adds to the dungeon's tally; the tally must stay empty when there
  // is nowhere to drop.
  Kill(R"(#DropCurrency("id":"gold","amount":5,"condition":#LimitCurrencyDrop("maxAmount":100)))", false);
  Kill(R"(#DropItem("id":"ring","rarity":"Rare"))", false);
  EXPECT_TRUE(DropsLying().empty());
  EXPECT_TRUE(world_->dungeon().data.droppedCurrencies.empty()) << "a drop that cannot happen is not counted";
}

TEST_F(Drops, ALimitAllowsDropsThatStartBelowItAndRefusesTheRest) {
  // The limit compares the tally before the drop, not after it. Kill one sees 0 and makes it 60,
  // kill two sees 60 and makes it 120, kill three sees 120 and is refused. The total may therefore
  // pass the maximum by part of one drop.
  for (int i = 0; i < 3; ++i)
    Kill(R"(#DropCurrency("id":"gold","amount":60,"condition":#LimitCurrencyDrop("maxAmount":100)))");
  EXPECT_EQ(DropsLying().size(), 2u);
  EXPECT_DOUBLE_EQ(world_->dungeon().data.droppedCurrencies["gold"], 120);
  // Outside a run, or asked without a currency, the limit refuses.
  FunctionData bare;
  EXPECT_FALSE(VelkScript::ParseFunction(R"(#LimitCurrencyDrop("maxAmount":100))")->Execute(&bare).As<bool>());
  // Diamonds have no tally yet, so the amount could not be the reason for a refusal. With the
  // dungeon component gone, the count of drops staying at 2 shows that a missing run refuses by
  // itself.
  world_->RemoveDungeon();
  Kill(R"(#DropCurrency("id":"diamond","amount":1,"condition":#LimitCurrencyDrop("maxAmount":100)))");
  EXPECT_EQ(DropsLying().size(), 2u);
}

TEST_F(Drops, TheShippedEnemyDropsGoldByTheCoinStatADiamondByChanceAndItsItem) {
  const std::optional<std::string> text = engine().resources().LoadText("Data/Combat");
  ASSERT_TRUE(text);
  Json enemy = Json::object();
  // Takes just the kill scripts out of the shipped record and loads them under a short id, so the
  // rest of the enemy's data plays no part in the test.
  enemy["slime"]["EnemyConfig"]["onKilled"] = Json::parse(*text)["dv_enemy_slime"]["EnemyConfig"]["onKilled"];
  ASSERT_TRUE(ConfigManager::LoadJsonData(enemy.dump()));
  HeroStat("DUNGEON_DROP_COIN_VALUE", 2);
  HeroStat("DUNGEON_DROP_DIAMOND", 1);
  HeroStat("DUNGEON_DROP_BLUEPRINT", 0);
  FunctionData data;
  data.args.Set("position", ScriptValue(engine::Vec3{}));
  for (const auto& kill : ConfigManager::GetConfig("slime")->enemyConfig().onKilledFunctions) kill->Execute(&data);
  std::vector<std::string> dropped;
  for (GameEntity* drop : DropsLying())
    dropped.push_back(drop->hasCollectibleCurrencyDrop() ? drop->collectibleCurrencyDrop().id + " " +
                                                               std::to_string(drop->collectibleCurrencyDrop().amount)
                                                         : drop->collectibleItemDrop().id);
  // std::to_string prints a double with six decimals, hence "6.000000". The item appears by its id
  // alone, and the blueprint is absent because its chance stat was set to 0.
  EXPECT_EQ(dropped, (std::vector<std::string>{"gold 6.000000", "diamond 1.000000", "dv_dungeon_item_ring_goldring"}));
}

class Collecting : public Drops {
 protected:
  // Puts a drop straight into the pulled state: the landing component is removed, so the drop
  // counts as lying at the given point, and the collect component names its target. The creation
  // index is stored beside the handle so that a reused entity object can be told from the original
  // target.
  GameEntity* Pulled(GameEntity& target, engine::Vec3 at, double gold) {
    GameEntity* drop = CollectibleDropExtensions::DropCurrency(game(), at, "gold", gold);
    drop->RemoveSpawnCollectible();
    drop->AddCollectCollectible(entities::EntityHandle<GameEntity>(&target), target.creationIndex(), -1);
    return drop;
  }
  static float Distance(const GameEntity& a, const GameEntity& b) {
    const engine::Vec3 d = a.position().value - b.position().value;
    return std::sqrt(engine::Dot(d, d));
  }
};

TEST_F(Collecting, ADropBacksOffForATenthOfASecondThenFliesIntoTheBackpack) {
  GameEntity* hero = Hero();
  GameEntity* drop = Pulled(*hero, {3, 0, 0}, 5);
  GameEntity* second = Pulled(*hero, {0, 3, 0}, 3);
  CollectibleDropCollectSystem system(contexts);
  SetDelta(0.01f);
  float last = Distance(*drop, *hero);
  // Ten frames of 0.01 s make up the tenth of a second of backing off, during which the distance
  // may not shrink.
  for (int frame = 0; frame < 10; ++frame) {
    system.Execute();
    EXPECT_GE(Distance(*drop, *hero), last) << frame;
    last = Distance(*drop, *hero);
  }
  system.Execute();  // turning: it stands for a frame
  EXPECT_NEAR(Distance(*drop, *hero), last, 1e-4f);
  for (int frame = 0; frame < 5; ++frame) {
    system.Execute();
    EXPECT_LT(Distance(*drop, *hero), last) << frame;
    last = Distance(*drop, *hero);
  }
  // Runs until the farther-behaving of the two is done, with a cap of 100 frames so a drop that
  // never arrives fails the test instead of hanging it.
  for (int frame = 0; frame < 100 && !second->isDestroyed(); ++frame) system.Execute();
  EXPECT_TRUE(drop->isDestroyed());
  EXPECT_TRUE(drop->isMaterialCollected());
  EXPECT_TRUE(second->isDestroyed());
  ASSERT_TRUE(hero->hasBackpack());
  // Both drops add to one balance: 5 + 3 = 8.
  EXPECT_DOUBLE_EQ(hero->backpack().currencies["gold"], 8);
}

TEST_F(Collecting, ADropWhoseCollectorWentLiesAgain) {
  GameEntity* hero = Hero();
  GameEntity* drop = Pulled(*hero, {3, 0, 0}, 5);
  CollectibleDropCollectSystem system(contexts);
  hero->Destroy();
  // Without this the handle would merely point at a destroyed entity. Reusing the object makes it
  // look alive, and the stored creation index is what shows that it is another entity.
  game().CreateEntity();  // the pool hands the hero's object out again
  system.Execute();
  EXPECT_FALSE(drop->hasCollectCollectible());
  EXPECT_FALSE(drop->isDestroyed());
  EXPECT_EQ(drop->position().value, (engine::Vec3{3, 0, 0}));
}

TEST_F(Collecting, ADropArrivingWithNoHeroIsDestroyedAndStoresNothing) {
  // The collector here is an ally unit but not the hero, so the drop flies and is destroyed on
  // arrival while no backpack is created for its 5 gold.
  GameEntity* pet = Unit("pet", {}, true);
  GameEntity* drop = Pulled(*pet, {0.5f, 0, 0}, 5);
  CollectibleDropCollectSystem system(contexts);
  SetDelta(0.02f);
  for (int frame = 0; frame < 100 && !drop->isDestroyed(); ++frame) system.Execute();
  EXPECT_TRUE(drop->isDestroyed());
  EXPECT_FALSE(pet->hasBackpack());
}

}  // namespace
