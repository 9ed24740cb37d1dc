/*
 * Checks damage that goes on after a strike: timed entries on a unit that tick into hits, and fire
 * that projectiles light and burning units pass to their neighbours. Poison scripts and the fire
 * system add the entries, the damage-over-time system counts them down and makes the hits, and the
 * spreading system copies a fire's entry to units nearby. No damage system runs here, so hits stay
 * as entities until a test reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/combat_effects/DamageOverTimeExtensions.h"
#include "game/combat/combat_effects/DamageOverTimeScriptFunctions.h"
#include "game/combat/combat_effects/DamageOverTimeSystems.h"
#include "game/combat/projectiles/ProjectileExtensions.h"
#include "generated/game/combat/combat_effects/combat_effects.ecs.h"
#include "tests/game/combat/combat/CombatFixture.h"

namespace {

using combat_test::CombatTest;

class DamageOverTime : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    VelkScript::AddFunction<PoisonVSF>("Poison");
    VelkScript::AddFunction<FireProjectileVSF>("FireProjectile");
  }
  // The on-hit call that poisons `target` for `source`.
  void Poison(GameEntity& target, const std::string& source, const char* script) {
    // The script text holds the strength of the poison, while the struck unit and the source come
    // in as arguments, as on a real hit. The source decides whether a later poison is new or a
    // repeat.
    FunctionData data;
    data.args.Set("target", ScriptValue(static_cast<entities::Entity*>(&target)));
    data.args.Set("source", ScriptValue(source));
    VelkScript::ParseFunction(script)->Execute(&data);
  }
  // The hits made this frame, as (by, damage), and gone.
  std::vector<std::pair<std::string, double>> TakeHits() {
    std::vector<std::pair<std::string, double>> out;
    for (GameEntity* hit : Hits()) {
      out.emplace_back(hit->hit().byUid, hit->hit().damage);
      // Removing the hits keeps each frame's result separate; otherwise an old tick would be
      // counted again.
      hit->Destroy();
    }
    // Sorted by source name, so comparisons do not depend on the order in which hits were made.
    std::sort(out.begin(), out.end());
    return out;
  }
  // A fire projectile of `owner` that struck `units` this frame.
  GameEntity* Struck(const std::string& owner, std::vector<GameEntity*> units, int count = 3) {
    GameEntity* p = game().CreateEntity();
    p->AddProjectileOwner(owner, 0, std::vector<std::string>{});
    // Damage 2 at an interval of 1 s, with the number of ticks left to the test.
    p->AddFireProjectile(2, 1, count);
    std::vector<entities::EntityHandle<GameEntity>> hit;
    for (GameEntity* u : units) hit.emplace_back(u);
    p->AddProjectileHit(hit);
    return p;
  }
};

// Steps of 0.5 s against an interval of 1 s give a tick on every second frame: 2, 4 and 6. The
// first comes after a full interval and not at once, and the component leaves with its last entry.
// The hit is named after the kind of damage, not after the hero who caused it.
TEST_F(DamageOverTime, PoisonTicksEveryIntervalThenGoes) {
  GameEntity* enemy = Unit("enemy", {}, false);
  Poison(*enemy, "hero", R"(#Poison("count":3,"interval":1,"damage":5))");
  DamageOverTimeSystem system(contexts);
  SetDelta(0.5f);
  std::vector<int> tickFrames;
  for (int frame = 1; frame <= 8; ++frame) {
    system.Execute();
    const auto hits = TakeHits();
    if (hits.empty()) continue;
    EXPECT_EQ(hits, (std::vector<std::pair<std::string, double>>{{"poison", 5}})) << frame;
    tickFrames.push_back(frame);
  }
  EXPECT_EQ(tickFrames, (std::vector<int>{2, 4, 6})) << "after 1, 2 and 3 s";
  EXPECT_FALSE(enemy->hasDamageOverTime());
}

// A second poison from the same source is dropped whole, so neither its 9 ticks nor its 50 damage
// shows. Other sources add entries of their own, and ticks due together are summed per kind:
// poison gives 5 + 2 = 7, fire its own 7. The two single-tick entries then go, and the hero's
// falls from 3 to 2.
TEST_F(DamageOverTime, TheSameSourceNeverStacksAndTicksOfOneKindMakeOneHit) {
  GameEntity* enemy = Unit("enemy", {}, false);
  Poison(*enemy, "hero", R"(#Poison("count":3,"interval":1,"damage":5))");
  Poison(*enemy, "hero", R"(#Poison("count":9,"interval":1,"damage":50))");
  ASSERT_EQ(enemy->damageOverTime().effects.size(), 1u);
  Poison(*enemy, "ring", R"(#Poison("count":1,"interval":1,"damage":2))");
  DamageOverTimeExtensions::Add(*enemy, DamageOverTimeExtensions::MakeEntry("staff", "fire", 1, 1, 7));
  DamageOverTimeSystem system(contexts);
  SetDelta(1);
  system.Execute();
  EXPECT_EQ(TakeHits(), (std::vector<std::pair<std::string, double>>{{"fire", 7}, {"poison", 7}}));
  ASSERT_EQ(enemy->damageOverTime().effects.size(), 1u);
  EXPECT_EQ(enemy->damageOverTime().effects[0].count, 2);
}

TEST_F(DamageOverTime, AFireProjectileLightsEachUnitOncePerOwner) {
  GameEntity* enemy = Unit("enemy", {}, false);
  FireProjectileSystem fire(contexts);
  GameEntity* first = Struck("hero", {enemy});
  fire.Execute();
  ASSERT_TRUE(enemy->hasDamageOverTime());
  ASSERT_TRUE(enemy->hasSpreadFire());
  // Lowered by hand from 3, so that a second strike that refreshed the fire would show in the
  // count.
  enemy->damageOverTime().effects[0].count = 1;
  Struck("hero", {enemy});
  fire.Execute();
  ASSERT_EQ(enemy->damageOverTime().effects.size(), 1u) << "burning from its owner already";
  EXPECT_EQ(enemy->damageOverTime().effects[0].count, 1);
  // The spreading still belongs to the first projectile; the second did not take it over.
  EXPECT_EQ(enemy->spreadFire().sourceId, std::to_string(first->creationIndex()));
  // The last tick puts the fire out, and the spreading with it.
  DamageOverTimeSystem ticks(contexts);
  SetDelta(1);
  ticks.Execute();
  EXPECT_FALSE(enemy->hasDamageOverTime());
  EXPECT_FALSE(enemy->hasSpreadFire());
  fire.Deactivate();
}

// Left and right are 0.6 from the burning unit and catch fire. The unit beyond is 0.6 from right
// but 1.2 from the origin, so it would burn only if right passed the fire on. Three passes give
// that chance, and also show that nobody is lit twice.
TEST_F(DamageOverTime, FireSpreadsOnceToNeighboursWithItsRemainingTicksAndNoFurther) {
  GameEntity* burning = Unit("burning", {0, 0, 0}, false);
  GameEntity* left = Unit("left", {-0.6f, 0, 0}, false);
  GameEntity* right = Unit("right", {0.6f, 0, 0}, false);
  GameEntity* beyond = Unit("beyond", {1.2f, 0, 0}, false);
  GameEntity* far = Unit("far", {3, 0, 0}, false);
  FireProjectileSystem fire(contexts);
  Struck("hero", {burning}, 4);
  fire.Execute();
  burning->damageOverTime().effects[0].count = 2;  // two ticks already taken
  SpreadFireSystem spread(contexts);
  for (int i = 0; i < 3; ++i) spread.Execute();
  for (GameEntity* lit : {left, right}) {
    ASSERT_TRUE(lit->hasDamageOverTime()) << lit->uniqueId().id;
    ASSERT_EQ(lit->damageOverTime().effects.size(), 1u);
    const DamageOverTimeComponent_Data& entry = lit->damageOverTime().effects[0];
    EXPECT_EQ(entry.source, "hero");
    EXPECT_EQ(entry.type, "fire");
    // The neighbours take over the 2 ticks that are left, not the original 4, but wait a full
    // interval before the first one.
    EXPECT_EQ(entry.count, 2);
    EXPECT_FLOAT_EQ(entry.timer, 1);
    EXPECT_FALSE(lit->hasSpreadFire());
  }
  EXPECT_FALSE(beyond->hasDamageOverTime()) << "a unit lit by spreading spreads no further";
  EXPECT_FALSE(far->hasDamageOverTime());
  EXPECT_EQ(burning->spreadFire().burnedIds, (std::vector<std::string>{"left", "right"}));
  fire.Deactivate();
}

// The fire is set up by the creation script alone, so it is there before the projectile has flown
// or struck. The values differ from those used in the other tests, so they must come from the
// script text.
TEST_F(DamageOverTime, FireProjectileGivesTheProjectileItsFire) {
  ConfigManager::LoadJsonData(R"json({"flame": {"ProjectileConfig": {"prefab": "Prefabs/Projectiles/Fireball",
      "projectileSize": 0.2, "hitRange": 0.2,
      "onCreateScript": "#FireProjectile(\"damage\":3,\"interval\":0.5,\"count\":4)"}}})json");
  GameEntity* p = ProjectileExtensions::CreateProjectile(game(), "flame", {}, {1, 0, 0}, 10, "hero", 0);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->hasFireProjectile());
  EXPECT_DOUBLE_EQ(p->fireProjectile().damage, 3);
  EXPECT_FLOAT_EQ(p->fireProjectile().interval, 0.5f);
  EXPECT_EQ(p->fireProjectile().count, 4);
}

}  // namespace
