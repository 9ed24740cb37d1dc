/*
 * Turns skill requests on units into applied skill levels and drives the timers those levels leave
 * behind. A request is a component on the unit: it is consumed, the old level of the skill is
 * taken back, and each function of the new level is either applied or simply executed. Timed
 * skills applied this way exist as effect entities, which two further systems check for elapsed
 * time or distance moved. They are tied to their unit only by its unique id, looked up again on
 * each pass.
 */
#include "game/combat/dungeon_skills/DungeonSkillSystems.h"

#include <algorithm>
#include <memory>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "game/combat/combat_effects/DamageOverTimeSystems.h"
#include "game/combat/dungeon_skills/DungeonSkillExtensions.h"
#include "game/combat/dungeon_skills/DungeonSkillVSF.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/EffectContext.h"
#include "generated/EffectMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"

namespace {

// The live owner of a timer; null while it is missing or dead.
GameEntity* LiveOwner(GameContext& game, const std::string& ownerId) {
  if (ownerId.empty()) return nullptr;
  GameEntity* owner = ContextsExtensions::GetEntityWithUniqueId(game, ownerId);
  return owner != nullptr && !owner->isDied() ? owner : nullptr;
}

// The functions run without a call record, so they cannot read "unit" or "skill_id" from it. A
// missing function, or times of zero or less, runs nothing.
void Run(const std::shared_ptr<AbstractVelkScriptFunction>& exec, int32_t times) {
  if (!exec) return;
  for (int32_t i = 0; i < times; ++i) exec->Execute(nullptr);
}

// Counts one run; a timer used up goes (a negative counter never is).
template <class Timer>
void CountDown(EffectEntity& effect, Timer& timer) {
  // A counter of 3 goes to 2, 1 and 0, and the effect is destroyed on the third run. A counter
  // that starts at 0 is also used up by its first run. The timer reference must not be used after
  // this call, as its entity may be gone.
  if (timer.counter < 0) return;
  timer.counter -= 1;
  if (timer.counter < 1) effect.Destroy();
}

}  // namespace

DungeonSkillSystems::DungeonSkillSystems(Contexts& contexts) {
  Add(std::make_unique<SpreadFireSystem>(contexts));
  // Requests are handled before the two timer systems, so the timers see the levels as already
  // exchanged.
  Add(std::make_unique<AddDungeonSkillSystem>(contexts));
  Add(std::make_unique<SkillUpdateSystem>(contexts));
  Add(std::make_unique<SkillMovementUpdateSystem>(contexts));
}

AddDungeonSkillSystem::AddDungeonSkillSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::AddDungeonSkill())) {}

bool AddDungeonSkillSystem::Filter(GameEntity& entity) { return entity.hasAddDungeonSkill(); }

void AddDungeonSkillSystem::Execute(std::span<GameEntity* const> entities) {
  for (GameEntity* unit : entities) {
    // Copied because the component is removed on the next line. Removing it before the checks
    // means that a request for an unknown skill or level is dropped and does not linger on the
    // unit.
    const AddDungeonSkillComponent request = unit->addDungeonSkill();
    unit->RemoveAddDungeonSkill();
    const ConfigEntity* config = ConfigManager::GetConfig(request.skillId);
    if (config == nullptr || !config->hasDungeonSkillConfig()) continue;
    const auto& levels = config->dungeonSkillConfig().skillFunc;
    // Levels count from 0, so a skill with 3 levels accepts 0 to 2. The negative test has to come
    // before the cast to an unsigned type.
    if (request.level < 0 || static_cast<size_t>(request.level) >= levels.size()) continue;
    if (!unit->hasDungeonUnitSkills()) unit->AddDungeonUnitSkills(OrderedMap<std::string, int32_t>{});

    int32_t before = 0;
    auto& held = unit->dungeonUnitSkills().skillMap;
    if (const auto found = held.find(request.skillId); found != held.end()) {
      before = found->second;
      held.erase(request.skillId);
      // The old level must be taken back before the new one is added. Both leave their parts under
      // the same skill id, so a later removal would take the new timer or modifier instead of the
      // old. The level number is saved first because the erase ends the iterator.
      DungeonSkillExtensions::RemoveLevel(request.skillId, before, *unit);
    }

    bool holds = false;
    for (const auto& function : levels[static_cast<size_t>(request.level)]) {
      if (!function) continue;
      FunctionData data = DungeonSkillExtensions::SkillCall(request.skillId, before, *unit);
      // Only skill functions have something to take back, so they alone make the level count as
      // held; the others take effect once, here.
      if (const auto* skill = dynamic_cast<const DungeonSkillVSF*>(function.get())) {
        skill->Added(&data);
        holds = true;
      } else {
        function->Execute(&data);
      }
    }
    if (holds) unit->dungeonUnitSkills().skillMap.insert_or_assign(request.skillId, request.level);
  }
}

void AddDungeonSkillSystem::AddSkill(const std::string& id, int level) {
  Contexts& contexts = Contexts::sharedInstance();
  GameEntity* hero = contexts.game().heroEntity();
  const ConfigEntity* config = ConfigManager::GetConfig(id);
  if (hero == nullptr || config == nullptr || !config->hasDungeonSkillConfig()) return;
  if (level < 0 || static_cast<size_t>(level) >= config->dungeonSkillConfig().skillFunc.size()) return;
  // Replacing lets a second request overwrite one still waiting, so only the latest is carried
  // out.
  hero->ReplaceAddDungeonSkill(id, level);
}

std::vector<std::string> AddDungeonSkillSystem::SkillIdAutoComplete(const std::string& text) {
  std::vector<std::string> ids;
  for (const ConfigEntity* skill :
       Contexts::sharedInstance()
           .config()
           .GetGroup(ConfigMatcher::AllOf(ConfigMatcher::DungeonSkillConfig(), ConfigMatcher::UniqueId()))
           .GetEntities<ConfigEntity>())
    if (skill->uniqueId().id.find(text) != std::string::npos) ids.push_back(skill->uniqueId().id);
  // Sorted so that the list does not depend on the order of the group. An empty text matches every
  // id.
  std::sort(ids.begin(), ids.end());
  return ids;
}

SkillUpdateSystem::SkillUpdateSystem(Contexts& contexts)
    : game_(contexts.game()), timers_(contexts.effect().GetGroup(EffectMatcher::SkillUpdate())) {
  SetIdleWhenGroupEmpty(timers_);
}

void SkillUpdateSystem::Execute() {
  const float dt = engine::GetTime().deltaTime;
  // The walk goes over a buffer, so timers that are created or destroyed by a run do not disturb
  // it. The checks below skip an entry that an earlier run has put out of use.
  for (EffectEntity* effect : timers_.GetEntities(buffer_)) {
    if (!effect->isEnabled() || !effect->hasSkillUpdate()) continue;
    // A missing or dead owner pauses the timer: it gathers no time, but keeps what it has and goes
    // on if the owner is found alive again.
    if (LiveOwner(game_, effect->skillUpdate().ownerId) == nullptr) continue;
    SkillUpdateComponent& timer = effect->skillUpdate();
    timer.timer += dt;
    if (timer.timer < timer.interval) continue;
    // The run may change the timers; keep what it needs first.
    const auto exec = timer.exec;
    const int32_t times = timer.times;
    // The surplus is kept, so uneven frames do not make the timer drift. With an interval of 0.5
    // and frames of 0.3, the second frame reaches 0.6, runs once and leaves 0.1. There is at most
    // one run of the timer per pass.
    timer.timer -= timer.interval;
    CountDown(*effect, timer);
    Run(exec, times);
  }
  buffer_.clear();
}

SkillMovementUpdateSystem::SkillMovementUpdateSystem(Contexts& contexts)
    : game_(contexts.game()), timers_(contexts.effect().GetGroup(EffectMatcher::SkillMovementUpdate())) {
  SetIdleWhenGroupEmpty(timers_);
}

void SkillMovementUpdateSystem::Execute() {
  for (EffectEntity* effect : timers_.GetEntities(buffer_)) {
    if (!effect->isEnabled() || !effect->hasSkillMovementUpdate()) continue;
    const GameEntity* owner = LiveOwner(game_, effect->skillMovementUpdate().ownerId);
    if (owner == nullptr || !owner->hasPosition()) continue;
    SkillMovementUpdateComponent& timer = effect->skillMovementUpdate();
    const engine::Vec3 at = owner->position().value;
    // The distance is a straight line from the point of the last run, not the path walked: 3 units
    // out and 3 back count as 0.
    if ((at - timer.lastPosition).Length() < timer.distance) continue;
    const auto exec = timer.exec;
    const int32_t times = timer.times;
    // Measuring starts afresh from here and any surplus is dropped: with a distance of 5, a move
    // of 7 gives one run and the next needs 5 more. Exec and times were copied above because the
    // count-down may destroy the timer before the run.
    timer.lastPosition = at;
    CountDown(*effect, timer);
    Run(exec, times);
  }
  buffer_.clear();
}
