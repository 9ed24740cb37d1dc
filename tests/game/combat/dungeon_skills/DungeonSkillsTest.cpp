/*
 * These tests follow dungeon skills from request to effect. A request component on a unit is taken
 * up by the add system, which runs the configured functions of that level: skill functions are
 * held and get add and remove hooks, while plain calls run once. Held levels are taken back on an
 * upgrade, on death and on leaving the level. Recording functions write to one shared trace, so
 * order can be checked, and other tests run the real functions, their timers and the skill view.
 * The last test takes the shipped data through the same path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/script/ScriptFields.h"
#include "framework/utils/Json.h"
#include "game/combat/combat_effects/CombatItemEffectScriptFunctions.h"
#include "game/combat/combat_effects/DamageOverTimeScriptFunctions.h"
#include "game/combat/dungeon_skills/DungeonSkillExtensions.h"
#include "game/combat/dungeon_skills/DungeonSkillScriptFunctions.h"
#include "game/combat/dungeon_skills/DungeonSkillSystems.h"
#include "game/combat/dungeon_skills/DungeonSkillViewModel.h"
#include "game/combat/health/HealthSystem.h"
#include "game/combat/projectiles/ProjectileExtensions.h"
#include "game/world/level/ExitedLevelGameStateSystem.h"
#include "generated/EffectContext.h"
#include "generated/EffectMatcher.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "platform/engine/Concat.h"
#include "tests/game/combat/combat/CombatFixture.h"

namespace {

using combat_test::CombatTest;

// What the recording functions saw, in order: "+tag" added, "-tag" removed,
// "tag" run as a call.
std::vector<std::string> gTrace;

// A skill function that leaves a mark for each hook, so the trace shows both that a level was
// added or removed and which level number the hook was given.
class RecordSkillVSF final : public DungeonSkillVSF {
 public:
  VelkScriptProperty<std::string> tag;
  void Added(FunctionData* data) const override {
    gTrace.push_back(engine::Concat("+", tag.GetValue(data), Level(data)));
  }
  void Removed(FunctionData* data) const override {
    gTrace.push_back(engine::Concat("-", tag.GetValue(data), Level(data)));
  }

 protected:
  void DescribeFields(ScriptFields& fields) override { fields.Add("tag", tag); }

 private:
  static std::string Level(const FunctionData* data) {
    // The level starts at -1, so a call without the "skill_level" argument would show up as "@-1"
    // rather than pass for level 0.
    int32_t level = -1;
    data->GetArg("skill_level", level);
    return engine::Concat("@", std::to_string(level));
  }
};

// The counterpart without hooks: it is a plain function, so a skill level made of these alone has
// nothing to take back.
class RecordCallVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<std::string> tag;
  ScriptValue Execute(FunctionData* data) const override {
    gTrace.push_back(tag.GetValue(data));
    return ScriptValue();
  }

 protected:
  void DescribeFields(ScriptFields& fields) override { fields.Add("tag", tag); }
};

// The index in "skillFunction" is the level, counted from 0, and one string may hold several calls
// in a row. "ranks" mixes a held function with a plain call, "potion" has plain calls alone, and
// "pulse" and "trail" wrap a recorded call in a timer or a distance trigger.
constexpr const char* kSkills = R"json({
  "dv_projectile_spinning_blade": {"ProjectileConfig": {"prefab": "Prefabs/Projectiles/SpinningBlade",
      "projectileSize": 0.3, "hitRange": 0.3,
      "movementScript": "#RotatingProjectileMovement(\"distance\":1.5,\"speed\":180)"}},
  "ranks": {"DungeonSkillConfig": {"skillFunction": [
      "#TraceSkill(\"tag\":\"a\")#TraceCall(\"tag\":\"once\")", "#TraceSkill(\"tag\":\"b\")"]}},
  "potion": {"DungeonSkillConfig": {"skillFunction": ["#TraceCall(\"tag\":\"drink\")"]}},
  "blades": {"DungeonSkillConfig": {"skillFunction": ["#SpinningBlade(\"bladeCount\":3,\"damageMul\":0.5)"]}},
  "pulse": {"DungeonSkillConfig": {"skillFunction": [
      "#SkillUpdate(\"exec\":#TraceCall(\"tag\":\"tick\"),\"interval\":2,\"times\":3)",
      "#SkillUpdate(\"exec\":#TraceCall(\"tag\":\"tock\"),\"interval\":2,\"counter\":2)"]}},
  "trail": {"DungeonSkillConfig": {"skillFunction": [
      "#SkillMovementUpdate(\"exec\":#TraceCall(\"tag\":\"step\"),\"distance\":1,\"counter\":2)"]}}
})json";

class DungeonSkills : public CombatTest {
 protected:
  // The trace is a global and outlives a test, so it is cleared here. The script functions are
  // registered before the JSON that names them is loaded.
  void SetUp() override {
    CombatTest::SetUp();
    gTrace.clear();
    VelkScript::AddFunction<RecordSkillVSF>("TraceSkill");
    VelkScript::AddFunction<RecordCallVSF>("TraceCall");
    VelkScript::AddFunction<SpinningBladeVSF>("SpinningBlade");
    VelkScript::AddFunction<SkillUpdateVSF>("SkillUpdate");
    VelkScript::AddFunction<SkillMovementUpdateVSF>("SkillMovementUpdate");
    VelkScript::AddFunction<AddAdditionalProjectileVSF>("AddAdditionalProjectile");
    VelkScript::AddFunction<AddDungeonUnitBuffVSF>("AddDungeonUnitBuff");
    VelkScript::AddFunction<AddProjectileModifier>("AddProjectileModifier");
    VelkScript::AddFunction<LifeStealerSkillVSF>("LifeStealerSkill");
    VelkScript::AddFunction<BouncingProjectileVSF>("BouncingProjectile");
    VelkScript::AddFunction<AddHealthVSF>("AddHealth");
    VelkScript::AddFunction<CanAddHealthVSF>("CanAddHealth");
    VelkScript::AddFunction<CreateProjectileVSF>("CreateProjectile");
    VelkScript::AddFunction<GetRandomPositionInRangeVSF>("GetRandomPositionInRange");
    ConfigManager::LoadJsonData(kSkills);
  }
  // The reactive system is switched off while the contexts it watches still exist, ahead of the
  // base teardown.
  void TearDown() override {
    system_.Deactivate();
    CombatTest::TearDown();
  }
  // Places the request and runs the system at once, so when this returns the hooks have run and
  // the request has been handled. Levels count from 0.
  void Take(GameEntity& unit, const std::string& id, int level) {
    unit.ReplaceAddDungeonSkill(id, level);
    system_.Execute();
  }
  // The parsed function is kept in a member list so that the returned reference stays valid for
  // the whole test; the list may grow, since it holds pointers. The cast throws std::bad_cast if
  // the script does not name a skill function.
  const DungeonSkillVSF& Skill(const char* script) {
    parsed_.push_back(VelkScript::ParseFunction(script));
    return dynamic_cast<const DungeonSkillVSF&>(*parsed_.back());
  }
  // Calls the add hook directly, past the add system, under the fixed skill id "sk" at level 0.
  // The unit's map of held skills is therefore not touched.
  void Added(const DungeonSkillVSF& skill, GameEntity& unit) {
    FunctionData data = DungeonSkillExtensions::SkillCall("sk", 0, unit);
    skill.Added(&data);
  }
  void Removed(const DungeonSkillVSF& skill, GameEntity& unit) {
    FunctionData data = DungeonSkillExtensions::SkillCall("sk", 0, unit);
    skill.Removed(&data);
  }
  // Runs a plain function with the unit as its argument. A null unit leaves the argument out
  // altogether, which is how the missing-unit case is tested.
  ScriptValue Call(const char* script, GameEntity* unit) {
    FunctionData data;
    if (unit != nullptr) data.args.Set("unit", ScriptValue(static_cast<entities::Entity*>(unit)));
    return VelkScript::ParseFunction(script)->Execute(&data);
  }
  std::vector<EffectEntity*> Timers() {
    std::vector<EffectEntity*> out;
    contexts.effect().GetGroup(EffectMatcher::SkillUpdate()).GetEntities(out);
    return out;
  }

  AddDungeonSkillSystem system_{contexts};
  std::vector<std::shared_ptr<AbstractVelkScriptFunction>> parsed_;
};

TEST_F(DungeonSkills, TheNextLevelTakesTheHeldOneBackFirst) {
  GameEntity* hero = Hero();
  Take(*hero, "ranks", 0);
  // The held function is added before the plain call runs, in the order of the script.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"+a@0", "once"}));
  EXPECT_EQ(hero->dungeonUnitSkills().skillMap.at("ranks"), 0);
  gTrace.clear();
  Take(*hero, "ranks", 1);
  // The hooks read the level held before the request.
  EXPECT_EQ(gTrace, (std::vector<std::string>{"-a@0", "+b@0"}));
  EXPECT_EQ(hero->dungeonUnitSkills().skillMap.size(), 1u);
  EXPECT_EQ(hero->dungeonUnitSkills().skillMap.at("ranks"), 1);
  EXPECT_FALSE(hero->hasAddDungeonSkill());
}

TEST_F(DungeonSkills, ALevelOfPlainCallsIsNotHeldAndCanBeTakenAgain) {
  // Nothing in a potion level can be held, so each request runs it afresh and the map stays empty.
  // If the level were recorded, the second drink would be treated as an upgrade.
  GameEntity* hero = Hero();
  Take(*hero, "potion", 0);
  Take(*hero, "potion", 0);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"drink", "drink"}));
  EXPECT_TRUE(hero->dungeonUnitSkills().skillMap.empty());
}

TEST_F(DungeonSkills, UnknownSkillsAndLevelsAreDropped) {
  GameEntity* hero = Hero();
  Take(*hero, "no_such_skill", 0);
  EXPECT_TRUE(log.Contains("Config entry not found no_such_skill"));
  // "ranks" has levels 0 and 1, so 2 is one past the end. The request must be removed all the
  // same, or it would stay on the unit.
  Take(*hero, "ranks", 2);
  EXPECT_TRUE(gTrace.empty());
  EXPECT_FALSE(hero->hasAddDungeonSkill());
  // Accepts either no skill component or an empty one; what matters is that no level is held.
  EXPECT_FALSE(hero->hasDungeonUnitSkills() && !hero->dungeonUnitSkills().skillMap.empty());
}

TEST_F(DungeonSkills, TheConsoleRequestsOnlyLevelsTheSkillHas) {
  GameEntity* hero = Hero();
  // The console checks the range before it places a request, so here no component appears at all,
  // unlike the test above where the system drops a request that was made.
  AddDungeonSkillSystem::AddSkill("ranks", 2);
  EXPECT_FALSE(hero->hasAddDungeonSkill());
  AddDungeonSkillSystem::AddSkill("ranks", 1);
  ASSERT_TRUE(hero->hasAddDungeonSkill());
  EXPECT_EQ(hero->addDungeonSkill().level, 1);
  // The search matches anywhere in the id and returns the matches sorted. "spinning" occurs in the
  // id of a projectile record, which has no skill config, so it finds nothing.
  EXPECT_EQ(AddDungeonSkillSystem::SkillIdAutoComplete("a"), (std::vector<std::string>{"blades", "ranks", "trail"}));
  EXPECT_EQ(AddDungeonSkillSystem::SkillIdAutoComplete("spinning"), std::vector<std::string>{});
}

TEST_F(DungeonSkills, DeathTakesTheHeldLevelsBackAndAReviveAppliesThemAgain) {
  GameEntity* hero = Hero();
  Take(*hero, "ranks", 1);
  gTrace.clear();
  HealthSystem health(contexts);
  // Zero health makes the health system mark the hero as dead in its next run, and that is where
  // the remove hooks are called.
  hero->ReplaceHealth(0, 100);
  health.Execute();
  ASSERT_TRUE(hero->isDied());
  EXPECT_EQ(gTrace, (std::vector<std::string>{"-b@1"}));
  EXPECT_EQ(hero->dungeonUnitSkills().skillMap.at("ranks"), 1) << "kept for the revive";
  gTrace.clear();
  // Works from the map that death left in place, so the level does not need to be requested again.
  DungeonSkillExtensions::AddHeldSkills(*hero);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"+b@1"}));
  health.Deactivate();
}

TEST_F(DungeonSkills, LeavingTheLevelTakesBackWhatStandingUnitsHoldOnce) {
  GameEntity* hero = Hero();
  Take(*hero, "ranks", 1);
  GameEntity* fallen = Unit("fallen", {1, 0, 0}, true);
  Take(*fallen, "ranks", 0);
  HealthSystem health(contexts);
  // The second unit dies first, which already takes its level back. The trace is then cleared, so
  // a second removal for it would be visible when the level is left.
  fallen->ReplaceHealth(0, 100);
  health.Execute();
  health.Deactivate();
  gTrace.clear();
  ExitedLevelGameStateSystem::RemoveLevelEntities(contexts);
  EXPECT_EQ(gTrace, (std::vector<std::string>{"-b@1"})) << "the fallen unit gave its level back as it fell";
}

TEST_F(DungeonSkills, ThreeBladesCircleTheUnitEvenlyAndLeaveWithTheSkill) {
  GameEntity* hero = Hero({2, 1, 0});
  SetStat(*hero, HeroStatTypes::DAMAGE, 10);
  GameEntity* other = Unit("other", {}, true);
  // A blade of the same kind with another owner. It must be neither counted as the hero's nor
  // removed with his skill.
  GameEntity* foreign = ProjectileExtensions::CreateProjectile(game(), SpinningBladeVSF::kBlade, {}, {}, 1, "other", 0);
  Take(*hero, "blades", 0);
  std::vector<float> angles;
  for (GameEntity* shot : Shots()) {
    if (shot == foreign) continue;
    EXPECT_EQ(shot->projectileOwner().unitUid, "hero");
    // Half of the damage stat: 10 * 0.5 = 5.
    EXPECT_DOUBLE_EQ(shot->projectile().damage, 5);
    EXPECT_TRUE(shot->isAllyProjectile());
    EXPECT_EQ(shot->rotatingProjectile().orbitEntity.Get(), hero);
    angles.push_back(shot->rotatingProjectile().currentAngle);
  }
  std::sort(angles.begin(), angles.end());
  // Three blades share the full circle, 360 / 3 = 120 degrees apart. The angles are sorted first
  // because the order in which the shots are listed does not matter.
  EXPECT_EQ(angles, (std::vector<float>{0, 120, 240}));

  // The remove hook is called on a separately parsed function and under the id "sk", not "blades".
  // The blades must still be found, so removal cannot depend on the function object that made them
  // or on the skill id.
  Removed(Skill(R"(#SpinningBlade("bladeCount":3,"damageMul":0.5))"), *hero);
  for (GameEntity* shot : Shots()) EXPECT_EQ(shot->isDestroyed(), shot != foreign);
  EXPECT_NE(other, nullptr);
}

TEST_F(DungeonSkills, ATimedSkillRunsEachIntervalUntilItsCounterIsUsed) {
  GameEntity* hero = Hero();
  Take(*hero, "pulse", 0);
  ASSERT_EQ(Timers().size(), 1u);
  // The timer's id joins the skill id and the owner's id, which keeps timers of different skills
  // and units apart.
  EXPECT_EQ(Timers()[0]->uniqueId().id, "pulsehero");
  SkillUpdateSystem timers(contexts);
  // At half a second a frame, an interval of 2 s ends on every fourth frame.
  SetDelta(0.5f);
  std::vector<int> runs;
  for (int frame = 1; frame <= 12; ++frame) {
    timers.Execute();
    runs.push_back(static_cast<int>(gTrace.size()));
  }
  // Three calls at 2, 4 and 6 s.
  EXPECT_EQ(runs, (std::vector<int>{0, 0, 0, 3, 3, 3, 3, 6, 6, 6, 6, 9}));

  gTrace.clear();
  Take(*hero, "pulse", 1);
  ASSERT_EQ(Timers().size(), 1u) << "the level-0 timer went with its level";
  // Sixteen frames are 8 s, enough for four intervals. The counter of 2 stops the calls after
  // frames 4 and 8, and the timer entity is then gone as well.
  for (int frame = 1; frame <= 16; ++frame) timers.Execute();
  EXPECT_EQ(gTrace, (std::vector<std::string>{"tock", "tock"}));
  EXPECT_TRUE(Timers().empty());
}

TEST_F(DungeonSkills, TimersWaitWhileTheirOwnerIsDeadOrGone) {
  GameEntity* hero = Hero();
  Take(*hero, "pulse", 0);
  hero->isDied(true);
  SkillUpdateSystem timers(contexts);
  // One frame is longer than the interval of 2 s, so a timer that is allowed to run fires on its
  // first frame.
  SetDelta(3);
  timers.Execute();
  EXPECT_TRUE(gTrace.empty());
  hero->isDied(false);
  // Only the 3 s after the flag is cleared count, which gives one interval and its three calls.
  // Time saved up during death would have been 6 s.
  timers.Execute();
  EXPECT_EQ(gTrace.size(), 3u) << "a dead owner's time does not count";
  // Without a unit the timer belongs to no one and never runs.
  Added(Skill(R"(#SkillUpdate("exec":#TraceCall("tag":"lost"),"interval":1))"), *hero);
  // Uses the function parsed just above, with a skill id but no unit, so its timer has no owner to
  // wait for.
  FunctionData orphan;
  orphan.args.Set("skill_id", ScriptValue("orphan"));
  dynamic_cast<const DungeonSkillVSF&>(*parsed_.back()).Added(&orphan);
  gTrace.clear();
  // With the hero destroyed, the two timers that belonged to him have lost their owner too. None
  // of the timers may run, and none may trip over the missing unit.
  hero->Destroy();
  timers.Execute();
  EXPECT_TRUE(gTrace.empty());
}

TEST_F(DungeonSkills, ADistanceSkillRunsEachTimeTheOwnerHasMovedFarEnough) {
  GameEntity* hero = Hero();
  Take(*hero, "trail", 0);
  SkillMovementUpdateSystem trail(contexts);
  std::vector<size_t> runs;
  // The first call comes at 1.0, a full unit from the start. At 1.5 the hero has moved 0.5 since
  // then and at 2.1 he has moved 1.1, so the second call follows. The counter of 2 is then used
  // up, and the jump to 4.0 does nothing.
  for (float x : {0.5f, 0.9f, 1.0f, 1.5f, 2.1f, 4.0f}) {
    hero->ReplacePosition({x, 0, 0});
    trail.Execute();
    runs.push_back(gTrace.size());
  }
  EXPECT_EQ(runs, (std::vector<size_t>{0, 0, 1, 1, 2, 2}));
  std::vector<EffectEntity*> left;
  contexts.effect().GetGroup(EffectMatcher::SkillMovementUpdate()).GetEntities(left);
  // A used-up trigger removes its entity instead of staying behind with a counter of zero.
  EXPECT_TRUE(left.empty());
}

TEST_F(DungeonSkills, EachSkillFunctionTakesBackWhatItAdded) {
  GameEntity* hero = Hero();
  // Extra projectiles need a ranged attacker; the melee unit at the end of this test has none and
  // gets no component.
  hero->AddRangedAttacker("arrow");
  SetStat(*hero, HeroStatTypes::DAMAGE, 10);

  const auto& extra = Skill(R"(#AddAdditionalProjectile("angle":15))");
  Added(extra, *hero);
  // Adding twice stacks two entries with the same source, and one removal must take away just one
  // of them, so that another holder of the same bonus keeps it.
  Added(extra, *hero);
  ASSERT_EQ(hero->additionalProjectiles().projectiles.size(), 2u);
  EXPECT_EQ(hero->additionalProjectiles().projectiles[0].angle, 15);
  EXPECT_EQ(hero->additionalProjectiles().projectiles[0].source, "sk");
  Removed(extra, *hero);
  EXPECT_EQ(hero->additionalProjectiles().projectiles.size(), 1u) << "one entry per removal";

  const auto& buff = Skill(R"(#AddDungeonUnitBuff("stat":"DAMAGE","type":"MUL","amount":1.5,"targets":"Enemy,Boss"))");
  Added(buff, *hero);
  std::vector<std::string> enemy{"Enemy"};
  // The buff applies when a listed target type is asked for: 10 * 1.5 = 15. The same stat asked
  // for without a target stays at 10.
  EXPECT_DOUBLE_EQ(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::DAMAGE, &enemy), 15);
  EXPECT_DOUBLE_EQ(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::DAMAGE), 10);
  Removed(buff, *hero);
  EXPECT_DOUBLE_EQ(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::DAMAGE, &enemy), 10);

  const auto& modifier =
      Skill(R"(#AddProjectileModifier("modifier":#BouncingProjectile("count":2,"baseFallOff":0.5)))");
  Added(modifier, *hero);
  EXPECT_EQ(hero->projectileModifiers().modifiers.size(), 1u);
  // Modifiers behave differently from extra projectiles: a second add from the same skill does not
  // stack, so a single removal empties the list.
  Added(modifier, *hero);
  EXPECT_EQ(hero->projectileModifiers().modifiers.size(), 1u) << "one per skill";
  Removed(modifier, *hero);
  EXPECT_TRUE(hero->projectileModifiers().modifiers.empty());

  const auto& steal = Skill(R"(#LifeStealerSkill("percentage":0.1))");
  Added(steal, *hero);
  // Shares add up, 0.1 + 0.1 = 0.2, and when both are taken back the component itself goes, rather
  // than staying with a share near zero left by rounding.
  Added(steal, *hero);
  EXPECT_FLOAT_EQ(hero->lifeStealer().percentage, 0.2f);
  Removed(steal, *hero);
  Removed(steal, *hero);
  EXPECT_FALSE(hero->hasLifeStealer());

  GameEntity* melee = Unit("melee", {}, true);
  Added(extra, *melee);
  EXPECT_FALSE(melee->hasAdditionalProjectiles());
}

TEST_F(DungeonSkills, AModifiedProjectileBouncesMore) {
  GameEntity* shot = ProjectileExtensions::CreateProjectile(game(), "arrow", {}, {1, 0, 0}, 1, "hero", 0);
  FunctionData data;
  data.args.Set("projectile_entity", ScriptValue(static_cast<entities::Entity*>(shot)));
  const auto bounce = VelkScript::ParseFunction(R"(#BouncingProjectile("count":2,"baseFallOff":0.5))");
  bounce->Execute(&data);
  // The second run adds to the counter, 2 + 2 = 4, but leaves the fall-off at 0.5 instead of
  // multiplying it to 0.25. The shot must also survive a hit, or it could not bounce.
  bounce->Execute(&data);
  EXPECT_EQ(shot->bouncingProjectile().counter, 4);
  EXPECT_DOUBLE_EQ(shot->bouncingProjectile().fallOffPerBounce, 0.5);
  EXPECT_FALSE(shot->projectile().destroyOnHit);
}

TEST_F(DungeonSkills, AHealNeverGoesAboveTheMaximum) {
  GameEntity* hero = Hero();
  hero->ReplaceHealth(70, 80);
  EXPECT_TRUE(Call("#CanAddHealth()", hero).As<bool>());
  // A quarter of the maximum is 20, and 70 + 20 = 90 is cut to 80.
  Call(R"(#AddHealth("percentage":0.25))", hero);
  EXPECT_EQ(hero->health().current, 80);
  EXPECT_FALSE(Call("#CanAddHealth()", hero).As<bool>());
  // Without a unit there is no health to compare, and the answer is yes.
  EXPECT_TRUE(Call("#CanAddHealth()", nullptr).As<bool>());
  hero->ReplaceHealth(10, 80);
  // The amount gives 10 + 5 = 15, while the share of one half would have given 10 + 40 = 50.
  Call(R"(#AddHealth("amount":5,"percentage":0.5))", hero);
  EXPECT_EQ(hero->health().current, 15) << "an amount wins over a share";
  // With neither an amount nor a share the health is left as it is.
  Call("#AddHealth()", hero);
  EXPECT_EQ(hero->health().current, 15);
}

TEST_F(DungeonSkills, ARandomPointInRangeLiesExactlyThatFar) {
  const auto point = VelkScript::ParseFunction(R"(#GetRandomPositionInRange("center":{"x":1,"y":2,"z":3},"range":2))");
  bool varied = false;
  engine::Vec3 first{};
  for (int i = 0; i < 50; ++i) {
    const auto p = point->Execute(nullptr).As<engine::Vec3>();
    // The distance is measured in the x and y plane and must equal the range, so points lie on the
    // circle and not inside it. The z value is taken over from the center unchanged.
    EXPECT_NEAR(std::hypot(p.x - 1, p.y - 2), 2, 1e-5);
    EXPECT_EQ(p.z, 3);
    if (i == 0) first = p;
    // One draw that differs from the first is enough to show that the point is not fixed.
    varied = varied || p != first;
  }
  EXPECT_TRUE(varied);
}

TEST_F(DungeonSkills, ACreatedProjectileAimsAtThePositionElseTheEntity) {
  Hero({1, 0, 0});
  VelkScript::AddFunction<GetHeroVSF>("GetHero");
  const auto at =
      VelkScript::ParseFunction(
          R"(#CreateProjectile("id":"arrow","damage":3,"fromEntity":#GetHero(),"toPosition":{"x":1,"y":5,"z":0}))")
          ->Execute(nullptr);
  GameEntity* shot = dynamic_cast<GameEntity*>(at.As<entities::Entity*>());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->position().value, (engine::Vec3{1, 0, 0}));
  // From (1, 0, 0) to (1, 5, 0) the direction is straight up with length 1, so it is normalized
  // and not the raw offset of 5.
  EXPECT_NEAR(shot->linearProjectile().direction.y, 1, 1e-5f);
  EXPECT_DOUBLE_EQ(shot->projectile().damage, 3);
  EXPECT_TRUE(shot->isAllyProjectile());
  // No target position is given, so the shot flies from (1, 0, 0) towards (0, 0, 0), which is a
  // direction of -1 in x.
  const auto none = VelkScript::ParseFunction(R"(#CreateProjectile("id":"arrow","damage":3,"fromEntity":#GetHero()))")
                        ->Execute(nullptr);
  GameEntity* home = dynamic_cast<GameEntity*>(none.As<entities::Entity*>());
  EXPECT_NEAR(home->linearProjectile().direction.x, -1, 1e-5f) << "to the origin";
}

TEST_F(DungeonSkills, TheSkillViewShowsALevelWithAStarEach) {
  ConfigManager::LoadJsonData(R"json({"pictured": {"Info": {"name": "Skill/pictured"}, "DungeonSkillConfig": {
      "skillFunction": ["#TraceCall(\"tag\":\"a\")", "#TraceCall(\"tag\":\"b\")", "#TraceCall(\"tag\":\"c\")"],
      "skillDescription": ["Skill/one", "Skill/two", "Skill/three"]}}})json");
  auto& view = *engine::GameObject::Create("Skill")->AddComponent<DungeonSkillViewModel>();
  std::vector<std::string> raised;
  view.AddPropertyChanged(PropertyChangedHandler::From(
      [&raised](AViewModel*, const PropertyChangedEventArgs& args) { raised.push_back(args.propertyName); }));
  // The list form gives the id and the level index. Index 1 selects the second description and is
  // shown as level 2, with stars 0 and 1.
  view.Initialize(BindingValue(BindingValue::List{std::string("pictured"), int32_t{1}}));
  EXPECT_EQ(view.ID(), "pictured");
  EXPECT_EQ(view.Name(), "Skill/pictured");
  EXPECT_EQ(view.Description(), "Skill/two") << "an untranslated term shows as itself";
  EXPECT_EQ(view.Level(), 2);
  EXPECT_EQ(view.MaxLevel(), 4);
  EXPECT_TRUE(view.HasLevels());
  EXPECT_EQ(view.Stars(), (std::vector<int32_t>{0, 1}));
  // The handler was attached before the first call, and the list is compared before the second, so
  // it holds the notices of one initialization in their exact order. Bindings that listen by name
  // depend on these strings.
  EXPECT_EQ(raised, (std::vector<std::string>{"HasLevels", "Name", "Image", "Description", "Level", "MaxLevel", "ID",
                                              "Stars"}));
  // A plain id without a level means index 0, shown as level 1 with one star. "potion" has a
  // single script, so there are no levels to show.
  view.Initialize(BindingValue(std::string("potion")));
  EXPECT_EQ(view.Name(), "potion") << "a skill without a configured name goes by its id";
  EXPECT_EQ(view.Level(), 1);
  EXPECT_FALSE(view.HasLevels());
  EXPECT_EQ(view.Stars(), (std::vector<int32_t>{0}));
}

// The shipped skills use every skill and support function, and each of
// their levels can be taken in turn and run.
TEST_F(DungeonSkills, TheShippedSkillsCanAllBeTakenLevelByLevel) {
  const std::optional<std::string> text = engine().resources().LoadText("Data/Combat");
  ASSERT_TRUE(text);
  // Copies just the projectile and skill parts of the shipped records, and gathers the script text
  // on the way for the name check below.
  Json records = Json::object();
  std::string scripts;
  const Json all = Json::parse(*text);
  for (auto record = all.begin(); record != all.end(); ++record) {
    if (record->contains("ProjectileConfig")) records[record.key()]["ProjectileConfig"] = (*record)["ProjectileConfig"];
    if (!record->contains("DungeonSkillConfig")) continue;
    records[record.key()]["DungeonSkillConfig"] = (*record)["DungeonSkillConfig"];
    for (const Json& level : (*record)["DungeonSkillConfig"]["skillFunction"]) scripts += level.get<std::string>();
    if ((*record)["DungeonSkillConfig"].contains("skillConditionFunc"))
      scripts += (*record)["DungeonSkillConfig"]["skillConditionFunc"].get<std::string>();
  }
  // Searches for the hash sign, the name and the opening bracket together, so a name that is
  // merely part of a longer one does not count as used.
  for (const char* name : {"AddAdditionalProjectile", "AddDungeonUnitBuff", "AddProjectileModifier", "LifeStealerSkill",
                           "SkillUpdate", "SkillMovementUpdate", "SpinningBlade", "AddHealth", "CanAddHealth",
                           "BouncingProjectile", "CreateProjectile", "GetHeroPosition", "GetRandomPositionInRange"})
    EXPECT_NE(scripts.find(std::string("#") + name + "("), std::string::npos) << name;

  // The shipped scripts name further functions that the fixture does not register, so these are
  // added before the records are loaded.
  VelkScript::AddFunction<GetHeroVSF>("GetHero");
  VelkScript::AddFunction<GetHeroPositionVSF>("GetHeroPosition");
  VelkScript::AddFunction<FireProjectileVSF>("FireProjectile");
  VelkScript::AddFunction<InitNinjaStarProjectileVSF>("InitNinjaStarProjectile");
  VelkScript::AddFunction<OnCreateIceBlastProjectileVSF>("OnCreateIceBlastProjectile");
  VelkScript::AddFunction<OnHitIceBlastProjectileVSF>("OnHitIceBlastProjectile");
  ASSERT_TRUE(ConfigManager::LoadJsonData(records.dump()));
  GameEntity* hero = Hero();
  hero->AddRangedAttacker("dv_projectile_bow_arrow");
  SetStat(*hero, HeroStatTypes::DAMAGE, 10);
  hero->ReplaceHealth(50, 100);
  SkillUpdateSystem timers(contexts);
  SkillMovementUpdateSystem trail(contexts);
  SetDelta(1);
  for (const std::string& id : AddDungeonSkillSystem::SkillIdAutoComplete("dv_skill_")) {
    const auto levels = static_cast<int>(ConfigManager::GetConfig(id)->dungeonSkillConfig().skillFunc.size());
    // Levels are taken in rising order, so each step after the first also takes back the level
    // held before it.
    for (int level = 0; level < levels; ++level) {
      Take(*hero, id, level);
      // Moves the hero 3 units along x for each level, which gives distance triggers something to
      // fire on, while the four frames of 1 s give the timers time to run.
      hero->ReplacePosition({static_cast<float>(level) * 3, 0, 0});
      for (int frame = 0; frame < 4; ++frame) {
        timers.Execute();
        trail.Execute();
      }
      // The potion is left out because a level of plain calls leaves no entry in the map, and at()
      // would throw for a missing id.
      if (id != "dv_skill_healing_potion") {
        EXPECT_EQ(hero->dungeonUnitSkills().skillMap.at(id), level) << id;
      }
    }
  }
  EXPECT_FALSE(Shots().empty()) << "blades, meteors and darts fly";
  // A script that names a projectile or skill absent from the copied records would leave this
  // message in the log.
  EXPECT_FALSE(log.Contains("Config entry not found"));
}

}  // namespace
