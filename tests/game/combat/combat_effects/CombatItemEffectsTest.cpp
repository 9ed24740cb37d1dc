/*
 * Checks the effects that items add to combat: freezing, bouncing, healing, countering, splashing
 * and calls on a hit. A script call creates an effect entity, creation scripts of projectiles look
 * for a ready effect, and the systems then work on the resulting components frame by frame. Hits
 * must go through the damage system before the counter, splash and on-hit systems run, because
 * these answer to the damage it leaves on a unit. Where a test plays more than one such frame, it
 * ends the frame by hand so that old damage is not answered again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/vfx/VFXService.h"
#include "core/vfx/VFXView.h"
#include "framework/script/ScriptFields.h"
#include "framework/services/MonoService.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/combat/combat/DamageSystem.h"
#include "game/combat/combat_effects/CombatItemEffectScriptFunctions.h"
#include "game/combat/combat_effects/CombatItemEffectSystems.h"
#include "game/combat/projectiles/ProjectileExtensions.h"
#include "game/combat/projectiles/ProjectileSystems.h"
#include "generated/EffectContext.h"
#include "generated/EffectEntity.h"
#include "generated/EffectMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/vfx/vfx.ecs.h"
#include "generated/game/combat/combat_effects/combat_effects.ecs.h"
#include "generated/game/combat/item_effects/item_effects.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/ParticleSystem.h"
#include "tests/game/combat/combat/CombatFixture.h"

namespace {

using combat_test::CombatTest;

// Two projectile kinds whose scripts tie them to item effects. Both are set to end at their first
// hit, so a star that bounces needs its creation script to turn that setting off.
constexpr const char* kPowers = R"json({
  "ice": {"ProjectileConfig": {"prefab": "Prefabs/Projectiles/IceBlast", "projectileSize": 0.2, "hitRange": 0.2,
                               "destroyOnHit": true, "onCreateScript": "#OnCreateIceBlastProjectile()",
                               "onHitScript": "#OnHitIceBlastProjectile()"}},
  "star": {"ProjectileConfig": {"prefab": "Prefabs/Projectiles/NinjaStar", "projectileSize": 0.2, "hitRange": 0.2,
                                "destroyOnHit": true, "movementScript": "#LinearMovement(\"speed\":1)",
                                "onCreateScript": "#InitNinjaStarProjectile()"}}
})json";

// Keeps what the on-hit call carried.
struct Recorded {
  std::string source;
  // Stays null when the call carried no game entity.
  GameEntity* entity = nullptr;
  GameEntity* target = nullptr;
};
// The script engine is given the recording function as a type and not as an object of the test, so
// calls are kept in a static list that both can reach. It outlives each test, and SetUp has to
// empty it.
std::vector<Recorded>& Calls() {
  static std::vector<Recorded> calls;
  return calls;
}
class RecordVSF final : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData* data) const override {
    Recorded call;
    entities::Entity* entity = nullptr;
    data->GetArg("source", call.source);
    data->GetArg("entity", entity);
    // The cast turns an entity of another context into null, so a wrong argument shows up as a
    // failed comparison in the test.
    call.entity = dynamic_cast<GameEntity*>(entity);
    data->GetArg("target", entity);
    call.target = dynamic_cast<GameEntity*>(entity);
    Calls().push_back(call);
    return ScriptValue();
  }
};

class CombatItemEffects : public CombatTest {
 protected:
  // The base set-up comes first, since everything here builds on the contexts and engine it
  // provides. Functions are registered before the configuration that names them is loaded, and the
  // mono service is made before the effect service that takes a raw pointer to it.
  void SetUp() override {
    CombatTest::SetUp();
    VelkScript::AddFunction<IceBlastItemEffectVSF>("IceBlastItemEffect");
    VelkScript::AddFunction<OnCreateIceBlastProjectileVSF>("OnCreateIceBlastProjectile");
    VelkScript::AddFunction<OnHitIceBlastProjectileVSF>("OnHitIceBlastProjectile");
    VelkScript::AddFunction<BouncingProjectileItemEffectVSF>("BouncingProjectileItemEffect");
    VelkScript::AddFunction<InitNinjaStarProjectileVSF>("InitNinjaStarProjectile");
    VelkScript::AddFunction<HealVSF>("Heal");
    VelkScript::AddFunction<GetHeroVSF>("GetHero");
    VelkScript::AddFunction<CounterAttackEffectVSF>("CounterAttackEffect");
    VelkScript::AddFunction<SplashDamageVSF>("SplashDamage");
    VelkScript::AddFunction<OnHitVSF>("OnHit");
    VelkScript::AddFunction<RecordVSF>("Record");
    ConfigManager::LoadJsonData(kPowers);
    Calls().clear();
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    vfx = std::make_unique<VFXService>(mono.get(), &pool);
    // Gives each effect path a stand-alone template, so no asset is needed. The particle systems
    // loop and so do not finish by themselves, which means that a falling effect count comes from
    // a system taking the effect away.
    for (const char* path :
         {FreezeSystem::kSlowVfx, HealSystem::kHealingVfx, CounterAttackEffectSystem::kDamageReturnVfx})
      engine().resources().RegisterTemplate(path, [path](engine::GameObject* parent) {
        engine::GameObject* o = engine::GameObject::Create(path, parent);
        o->AddComponent<engine::ParticleSystem>()->main.loop = true;
        o->AddComponent<VFXView>();
        return o;
      });
  }
  void TearDown() override {
    // Reverse order of creation: the effect service was given a raw pointer to the mono service,
    // so it must go first.
    vfx.reset();
    mono.reset();
    CombatTest::TearDown();
  }

  // The effect entity a configured item effect call makes.
  EffectEntity* Effect(const std::string& call) {
    FunctionData data;
    ScriptValue made = VelkScript::ParseFunction(call)->Execute(&data);
    // An entity that is not an effect comes back as null.
    return dynamic_cast<EffectEntity*>(made.As<entities::Entity*>());
  }
  GameEntity* Shot(const std::string& id, engine::Vec3 from = {}, engine::Vec3 to = {1, 0, 0}) {
    // The creation script has already run when this returns, so its components can be read at
    // once. For "ice" and "star" that also means each call may use up a ready effect and start its
    // cooldown. The owner is passed as an id, so no hero has to exist.
    GameEntity* p = ProjectileExtensions::CreateProjectile(game(), id, from, to, 10, "hero", 0);
    p->isAllyProjectile(true);
    return p;
  }
  void StrikeWithIce(GameEntity& projectile, std::vector<GameEntity*> targets) {
    // Calls the on-hit function directly with the two arguments it reads, so freezing can be
    // tested without flying a projectile into range.
    FunctionData data;
    data.args.Set("projectile_entity", ScriptValue(static_cast<entities::Entity*>(&projectile)));
    data.args.Set("targets", ScriptValue::Make<std::vector<GameEntity*>>(std::move(targets)));
    OnHitIceBlastProjectileVSF().Execute(&data);
  }
  GameEntity* Hit(GameEntity& target, const std::string& by, double damage = 10, int chain = 0) {
    // Makes the hit an attack would leave behind, waiting for the damage system. The striker is
    // just an id, which allows sources such as "poison" that are no unit. A chain of 0 marks a
    // direct hit and a higher one a follow-up.
    GameEntity* hit = game().CreateEntity();
    hit->AddHit(by, entities::EntityHandle<GameEntity>(&target), damage, chain);
    return hit;
  }
  size_t Vfx(const GameEntity& unit, const std::string& path) {
    if (!unit.hasVFX()) return 0;
    size_t n = 0;
    // The same path can stand in the list several times under different ids, and each one counts.
    for (const auto& [p, id] : unit.vFX().ids) n += p == path;
    return n;
  }
  // The end of a frame: what lasts one frame goes.
  void EndFrame() {
    // The entities are collected first because removing the component takes them out of the very
    // group being walked.
    std::vector<GameEntity*> damaged;
    for (GameEntity* e : game().GetGroup(GameMatcher::Damaged()).GetEntities<GameEntity>()) damaged.push_back(e);
    for (GameEntity* e : damaged) e->RemoveDamaged();
  }

  std::unique_ptr<MonoService> mono;
  SceneObjectPool pool;
  // Declared last and therefore destroyed first, before the pool and the mono service it points
  // to.
  std::unique_ptr<VFXService> vfx;
};

// A blast is ready as soon as the effect exists, one projectile uses it up, and the recharge
// system counts the cooldown down again. The hero's stat is added to the cooldown when the effect
// is made: base 0 and a buff of -1 turn 5 s into 4 s.
TEST_F(CombatItemEffects, AnIceBlastFreezesTheFirstProjectileThenRechargesForItsCooldown) {
  struct Case {
    const char* name;
    bool heroStats;  // with a hero whose cooldown stat takes a second off
    float cooldown;
  };
  // The order of the cases matters. The stats entity of the second is not destroyed at the end of
  // its round, so the case without hero stats has to run first.
  for (const Case& c : {Case{"no hero stats", false, 5}, Case{"hero stats", true, 4}}) {
    SCOPED_TRACE(c.name);
    if (c.heroStats) {
      MetaEntity* stats = contexts.meta().CreateEntity();
      stats->AddUnitStats({});
      stats->isHeroStats(true);
      UnitStatExtensions::SetBaseValue(stats->unitStats(), HeroStatTypes::ICE_BLAST_COOLDOWN, 0);
      UnitStatExtensions::AddBuff(stats->unitStats(), HeroStatTypes::ICE_BLAST_COOLDOWN,
                                  UnitStatData_Buff{StatModifierType::ADD, "", -1}, "gem");
    }
    EffectEntity* effect = Effect(R"(#IceBlastItemEffect("cooldown":5,"freezeSlowdown":0.5,"freezeDuration":2))");
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->iceBlastItemEffect().cooldown, c.cooldown);
    IceBlastItemEffectSystem recharge(contexts);
    ASSERT_TRUE(Shot("ice")->hasIceBlastProjectile()) << "ready when equipped";
    EXPECT_FALSE(effect->iceBlastItemEffect().blastReady);
    SetDelta(0.5f);
    float seconds = 0;
    int frozen = 0;
    // A projectile is made every half second, so shots fired while recharging must not delay the
    // blast. With a cooldown of 5 s, ten passes bring it back at exactly 5 s, and the last two
    // cover just 1 s of the next cooldown, which is why a single frozen shot is expected.
    while (seconds < c.cooldown + 1) {
      recharge.Execute();
      seconds += 0.5f;
      if (Shot("ice")->hasIceBlastProjectile()) {
        ++frozen;
        EXPECT_FLOAT_EQ(seconds, c.cooldown);
      }
    }
    EXPECT_EQ(frozen, 1);
    effect->Destroy();
  }
}

TEST_F(CombatItemEffects, AFreezeSlowsUntilItRunsOutAndARefreezeKeepsTheSlowdown) {
  GameEntity* enemy = Unit("enemy", {}, false);
  SetStat(*enemy, HeroStatTypes::SPEED, 2);
  GameEntity* ice = Shot("still");
  ice->AddIceBlastProjectile(0.5f, 1);
  StrikeWithIce(*ice, {enemy});
  ASSERT_TRUE(enemy->hasFreeze());
  // The id under which the freeze puts its buff on the unit's stats. It has to survive a second
  // strike, or the old buff could no longer be found and removed.
  const std::string source = enemy->freeze().uniqueId;
  FreezeSystem freeze(contexts, vfx.get());
  SetDelta(0.25f);
  // The freeze component alone slows nothing; this pass adds the buff, which takes the speed from
  // 2 to 1, and starts the effect.
  freeze.Execute();
  EXPECT_DOUBLE_EQ(UnitStatExtensions::GetStatFinalValue(enemy->unitStats(), HeroStatTypes::SPEED), 1);
  EXPECT_EQ(Vfx(*enemy, FreezeSystem::kSlowVfx), 1u);

  // Struck again by a stronger blast: the same slowdown, the new duration.
  GameEntity* second = Shot("still");
  second->AddIceBlastProjectile(0.1f, 0.5f);
  StrikeWithIce(*second, {enemy});
  EXPECT_FLOAT_EQ(enemy->freeze().slowdown, 0.5f);
  // The new 0.5 s replaces what was left of the first freeze, although about 0.75 s remained:
  // durations neither add up nor keep the longer one.
  EXPECT_FLOAT_EQ(enemy->freeze().duration, 0.5f);
  EXPECT_EQ(enemy->freeze().uniqueId, source);
  // Two passes of 0.25 s use up the new duration. The first must change nothing visible, so a
  // second buff or effect would be caught here.
  freeze.Execute();
  EXPECT_DOUBLE_EQ(UnitStatExtensions::GetStatFinalValue(enemy->unitStats(), HeroStatTypes::SPEED), 1);
  EXPECT_EQ(Vfx(*enemy, FreezeSystem::kSlowVfx), 1u) << "one slow effect, not two";
  // Buff and effect leave in the pass that ends the freeze.
  freeze.Execute();
  EXPECT_FALSE(enemy->hasFreeze());
  EXPECT_FALSE(UnitStatExtensions::HasBuff(enemy->unitStats(), source));
  EXPECT_EQ(Vfx(*enemy, FreezeSystem::kSlowVfx), 0u);

  // A projectile that is no ice blast freezes nothing.
  StrikeWithIce(*Shot("still"), {enemy});
  EXPECT_FALSE(enemy->hasFreeze());
}

// The star checks for a ready power when it is made, and that decides its whole flight. The first
// star takes the power, the second meets it recharging and stays an ordinary projectile, and the
// third is made after the cooldown and bounces.
TEST_F(CombatItemEffects, ANinjaStarMadeWhileRechargingEndsAtItsFirstStrikeAndTheNextBounces) {
  Hero({-5, 0, 0});
  EXPECT_TRUE(Shot("star")->hasBouncingProjectile() == false) << "no power, no change";
  EffectEntity* effect =
      Effect(R"(#BouncingProjectileItemEffect("cooldown":2,"damageFallOffMul":0.5,"numberOfBounces":2.7))");
  GameEntity* first = Shot("star");
  ASSERT_TRUE(first->hasBouncingProjectile());
  // Bounces are whole, so the configured 2.7 is cut down to 2 and not rounded up.
  EXPECT_EQ(first->bouncingProjectile().counter, 2);
  EXPECT_DOUBLE_EQ(first->bouncingProjectile().fallOffPerBounce, 0.5);
  EXPECT_FALSE(first->projectile().destroyOnHit);
  first->isDestroyed(true);

  Unit("a", {0.5f, 0, 0}, false);
  Unit("b", {3, 0, 0}, false);
  ProjectileSystems projectiles(contexts);
  // Starting at 0.4, the star is 0.1 away from the unit at 0.5 and inside its hit range of 0.2, so
  // one short pass is enough for a strike. The unit at 3 is out of reach in that pass.
  GameEntity* plain = Shot("star", {0.4f, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(plain->hasBouncingProjectile());
  SetDelta(0.05f);
  projectiles.Execute();
  EXPECT_TRUE(plain->isDestroyed()) << "a recharging star ends at its first strike";
  plain->isDestroyed(false);
  plain->Destroy();

  BouncingProjectileItemEffectSystem recharge(contexts);
  // One pass as long as the whole cooldown makes the power ready again.
  SetDelta(2);
  recharge.Execute();
  EXPECT_TRUE(effect->bouncingProjectileItemEffect().ready);
  GameEntity* bouncing = Shot("star", {0.4f, 0, 0}, {1, 0, 0});
  SetDelta(0.05f);
  projectiles.Execute();
  EXPECT_FALSE(bouncing->isDestroyed()) << "it bounces on";
  // The strike takes one of the two bounces and multiplies the damage by the fall-off: 10 * 0.5 =
  // 5.
  EXPECT_EQ(bouncing->bouncingProjectile().counter, 1);
  EXPECT_DOUBLE_EQ(bouncing->projectile().damage, 5);
}

// Effects do not take turns. The first one serves even while it recharges, so the later shots stay
// plain although the second effect is ready the whole time. The duration of 2 instead of 9 tells
// which effect was used.
TEST_F(CombatItemEffects, SeveralIceBlastsServeFromTheFirstWithOneWarning) {
  EffectEntity* first = Effect(R"(#IceBlastItemEffect("cooldown":5,"freezeSlowdown":0.5,"freezeDuration":2))");
  EffectEntity* second = Effect(R"(#IceBlastItemEffect("cooldown":5,"freezeSlowdown":0.2,"freezeDuration":9))");
  // Drops earlier lines, so the count below covers just the five shots, which share a single
  // warning.
  log.Clear();
  EXPECT_FLOAT_EQ(Shot("ice")->iceBlastProjectile().duration, 2);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Shot("ice")->hasIceBlastProjectile());
  EXPECT_FALSE(first->iceBlastItemEffect().blastReady);
  EXPECT_TRUE(second->iceBlastItemEffect().blastReady);
  int warnings = 0;
  for (const auto& line : log.lines()) warnings += line.text.find("only the first one serves") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// Heals that fall due in the same pass for the same unit are added up first: two of 5 raise the
// health from 50 to 60 with one effect shown. The total is capped at the maximum, so 98 plus 10
// ends at 100, and a unit that is already full gets no effect either.
TEST_F(CombatItemEffects, HealsOfAFrameComeAtOnceAndSkipTheUnhurt) {
  GameEntity* hero = Hero();
  hero->ReplaceHealth(50, 100);
  for (int i = 0; i < 2; ++i) Effect(R"(#Heal("target":#GetHero(),"amount":5,"interval":1))");
  HealSystem heal(contexts, vfx.get());
  SetDelta(0.5f);
  heal.Execute();
  EXPECT_DOUBLE_EQ(hero->health().current, 50) << "not yet an interval";
  heal.Execute();
  EXPECT_DOUBLE_EQ(hero->health().current, 60);
  EXPECT_EQ(Vfx(*hero, HealSystem::kHealingVfx), 1u) << "one heal of 10, not two of 5";
  EXPECT_EQ(HealSystem::HealText(10), "+10");
  EXPECT_EQ(HealSystem::HealText(2.5), "+2.5");

  hero->ReplaceHealth(98, 100);
  SetDelta(1);
  heal.Execute();
  EXPECT_DOUBLE_EQ(hero->health().current, 100) << "capped at the maximum";
  heal.Execute();
  // One from the first heal and one from the capped heal; the pass at full health added none.
  EXPECT_EQ(Vfx(*hero, HealSystem::kHealingVfx), 2u) << "a unit at full health is not healed";
  // Outside a level the target is nobody.
  hero->Destroy();
  // Nothing is compared afterwards: the check is that the pass gets through when the target
  // expression finds no hero.
  heal.Execute();
}

// A counter answers damage that was dealt to the hero, looks at what kind of attacker dealt it,
// and sends a new hit back. The ranged attacker is tried alone first, so an empty hit list cannot
// be confused with an answer to the melee one.
TEST_F(CombatItemEffects, ACounterAttackAnswersMeleeAttackersOnly) {
  GameEntity* hero = Hero();
  GameEntity* melee = Unit("melee", {1, 0, 0}, false);
  melee->isMeleeAttacker(true);
  GameEntity* ranged = Unit("ranged", {2, 0, 0}, false);
  ranged->AddRangedAttacker("arrow");
  GameEntity* other = Unit("other", {}, true);
  Effect(R"(#CounterAttackEffect("damage":7))");
  DamageSystem damage(contexts);
  CounterAttackEffectSystem counter(contexts, vfx.get());

  Hit(*hero, "ranged");
  damage.Execute();
  counter.Execute();
  EXPECT_TRUE(Hits().empty()) << "no counter on a ranged attacker";
  // Takes the damage mark off the hero; the next round must see the melee hit alone.
  EndFrame();

  Hit(*hero, "melee");
  Hit(*other, "melee");
  damage.Execute();
  counter.Execute();
  const std::vector<GameEntity*> back = Hits();
  ASSERT_EQ(back.size(), 1u) << "only the hero answers";
  // The hit carries the name of the effect and not the hero's id, so it does not pass for one of
  // the hero's own hits, the kind that splash and on-hit effects answer.
  EXPECT_EQ(back[0]->hit().byUid, CounterAttackEffectSystem::kCounterAttack);
  EXPECT_EQ(back[0]->hit().targetEntity.Get(), melee);
  EXPECT_DOUBLE_EQ(back[0]->hit().damage, 7);
  EXPECT_EQ(back[0]->hit().chain, 0);
  EXPECT_EQ(Vfx(*hero, CounterAttackEffectSystem::kDamageReturnVfx), 1u);
  // The counter is itself a hit and hurts no one until the damage system runs again. It then takes
  // 7 from the attacker's 100.
  damage.Execute();
  EXPECT_DOUBLE_EQ(melee->health().current, 93);
}

// Active splash effects are merged into one splash: their damages add up, 3 + 4 = 7, while the
// number of targets is that of the last one, 2. The deactivated effect must add neither its 100
// damage nor its 9 targets. Three neighbours stand in range so that the limit of 2 really cuts one
// off.
TEST_F(CombatItemEffects, SplashGoesFromTheDamagedEnemyToItsNeighboursAndNeverChains) {
  GameEntity* hero = Hero({-5, 0, 0});
  hero->AddRangedAttacker("arrow");
  GameEntity* struck = Unit("struck", {}, false);
  for (const char* uid : {"n1", "n2", "n3"}) Unit(uid, {0.4f, 0, 0}, false);
  Unit("far", {4, 0, 0}, false);
  Effect(R"(#SplashDamage("damage":3,"range":1,"maxTargets":1))");
  Effect(R"(#SplashDamage("damage":4,"range":1,"maxTargets":2))");
  Effect(R"(#SplashDamage("damage":100,"range":1,"maxTargets":9))")->isEffectDeactivated(true);
  Effect(R"(#OnHit("exec":#Record()))");
  DamageSystem damage(contexts);
  SplashDamageItemEffectSystem splash(contexts);
  OnHitItemTriggerSystem onHit(contexts);
  // Splash and on-hit both read the damage of the current frame, so they run after the damage
  // system and before the marks are cleared.
  auto frame = [&] {
    damage.Execute();
    splash.Execute();
    onHit.Execute();
    EndFrame();
  };

  Hit(*struck, "hero");
  frame();
  const std::vector<GameEntity*> shots = Shots();
  ASSERT_EQ(shots.size(), 2u) << "maxTargets of the last effect, among three";
  for (GameEntity* shot : shots) {
    EXPECT_DOUBLE_EQ(shot->projectile().damage, 7);
    // The raised chain keeps the splash from splashing again when it lands. The ignore list holds
    // the struck unit because the shots start at its very position and would otherwise hit it at
    // once.
    EXPECT_EQ(shot->projectileOwner().chain, 1);
    EXPECT_EQ(shot->projectileOwner().unitUid, "hero");
    EXPECT_EQ(shot->projectileOwner().ignoreList, std::vector<std::string>{"struck"});
    EXPECT_EQ(shot->position().value, (engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(shot->isAllyProjectile());
  }
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].entity, hero);
  EXPECT_EQ(Calls()[0].target, struck);

  // Follow-up, blocked and dodged hits splash and trigger nothing; so do
  // hits of anyone but the hero.
  GameEntity* shielded = Unit("shielded", {}, false);
  shielded->AddShield(1);
  GameEntity* dodging = Unit("dodging", {}, false);
  SetStat(*dodging, HeroStatTypes::IGNORE_DAMAGE_CHANCE, 1);
  // All of these units stand among possible neighbours, so a splash let through by mistake would
  // find targets. The first hit is ruled out by its chain of 1, the next by the shield, the third
  // by a certain dodge and the last by its source.
  Hit(*struck, "hero", 5, 1);
  Hit(*shielded, "hero");
  Hit(*dodging, "hero");
  Hit(*Unit("other", {}, false), "poison");
  frame();
  // The totals are still those of the first frame, so the second one added nothing.
  EXPECT_EQ(Shots().size(), 2u);
  EXPECT_EQ(Calls().size(), 1u);
}

// The owner is fixed when the effect is made. One created before there is a hero stays without an
// owner and does not adopt the hero who comes later, so two effects give a single call.
TEST_F(CombatItemEffects, OnHitBelongsToTheHeroOfItsMoment) {
  Effect(R"(#OnHit("exec":#Record()))");  // no hero yet: answers nobody
  GameEntity* hero = Hero();
  EffectEntity* trigger = Effect(R"(#OnHit("exec":#Record()))");
  trigger->AddUniqueId("ring_1");
  EXPECT_EQ(trigger->onHitItemTrigger().ownerUid, "hero");
  GameEntity* enemy = Unit("enemy", {}, false);
  DamageSystem damage(contexts);
  OnHitItemTriggerSystem onHit(contexts);
  // Two hits in one frame, one dealt by the hero and one taken: only the dealt one may trigger.
  // The recorded source is the unique id of the effect entity, which lets a script know the item
  // it came from.
  Hit(*enemy, "hero");
  Hit(*hero, "enemy");
  damage.Execute();
  onHit.Execute();
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].source, "ring_1");
  EXPECT_EQ(Calls()[0].target, enemy);
}

}  // namespace
