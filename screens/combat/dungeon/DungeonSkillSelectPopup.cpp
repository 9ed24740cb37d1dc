/*
 * Stops the dungeon to offer the hero up to three random skills, then hands over the one picked.
 * Opening gathers the skills that can still rise and that no condition refuses, draws from them
 * and sets the engine's time scale to 0. A cell's button finds the popup through its parents; the
 * popup passes the choice to the hero, pushes enemies away, reports the choice and closes, which
 * sets time going again. The offers are held twice, once for the logic and once as a list for
 * bindings, and both must be filled together.
 */
#include "screens/combat/dungeon/DungeonSkillSelectPopup.h"

#include <algorithm>
#include <utility>

#include "core/move/MoveExtensions.h"
#include "core/vfx/VFXService.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "framework/utils/OrderedMap.h"
#include "framework/utils/RndUtil.h"
#include "game/combat/dungeon_skills/DungeonSkillExtensions.h"
#include "game/combat/dungeon_skills/DungeonSkillViewModel.h"
#include "game/island/board/BoardExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/combat/enemies/enemies.ecs.h"
#include "generated/ui/ui.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace {

// Closer than this an enemy stands on the hero: there is no direction to push it in, and dividing
// by the distance could go wrong.
constexpr float kNoDirection = 0.00001f;

GameEntity* SkillSelectHero() { return Contexts::sharedInstance().game().heroEntity(); }

// False as soon as one condition of the skill says no.
bool Allowed(const DungeonSkillConfigComponent& skill, const std::string& id, int32_t level, GameEntity* hero) {
  // A skill without conditions passes, and null entries are skipped. `level` is the level held
  // now, so a skill not learned yet is tested with -1.
  for (const auto& condition : skill.skillCondition) {
    if (!condition) continue;
    FunctionData data;
    data.args.Set("skill_id", ScriptValue(id));
    data.args.Set("skill_level", ScriptValue(level));
    data.args.Set("unit", ScriptValue(static_cast<entities::Entity*>(hero)));
    const ScriptValue result = condition->Execute(&data);
    // Only a plain false refuses: a condition that returns something other than a bool counts as a
    // yes.
    if (result.kind() == ScriptValue::Kind::Bool && !result.As<bool>()) return false;
  }
  return true;
}

void PushEnemiesBack(const GameEntity& hero) {
  GameContext& game = Contexts::sharedInstance().game();
  const engine::Vec3 from = hero.hasPosition() ? hero.position().value : engine::Vec3{};
  std::vector<GameEntity*> enemies;
  game.GetGroup(GameMatcher::AllOf(GameMatcher::Enemy(), GameMatcher::Position())).GetEntities(enemies);
  for (GameEntity* enemy : enemies) {
    const engine::Vec3 at = enemy->position().value;
    const engine::Vec3 away = at - from;
    const float distance = away.Length();
    if (distance <= kNoDirection) continue;
    // Scaled to length 1, so the push does not depend on how near the enemy is. With the hero at
    // (0, 0, 0) and an enemy at (3, 4, 0) the distance is 5, the direction (0.6, 0.8), and 2.5
    // along it aims at (4.5, 6).
    const engine::Vec3 direction = away * (1.0f / distance);
    bool inSea = false;
    const engine::Vec2 pushed{at.x + direction.x * DungeonSkillSelectPopup::kPushBack,
                              at.y + direction.y * DungeonSkillSelectPopup::kPushBack};
    const engine::Vec3 target = BoardExtensions::ClampBoardPosition(pushed, inSea, false, false, true);
    MoveExtensions::AddMove(*enemy, target, DungeonSkillSelectPopup::kPushDuration, Easing_EaseType::Lerp, true);
  }
}

}  // namespace

const engine::FieldTable<DungeonSkillSelectPopup>& DungeonSkillSelectPopup::Fields() {
  using T = DungeonSkillSelectPopup;
  // The using line makes `Add` callable here, since the Skills entry is built by hand as a
  // read-only list of lists.
  struct Table : engine::FieldTable<T> {
    using engine::FieldTable<T>::Add;
  };
  static const Table table = [] {
    Table t;
    t.Inherit(UIPopup<UIPopupProperties>::Fields());
    engine::FieldInfo skills;
    skills.name = "Skills";
    skills.kind = engine::FieldKind::List;
    skills.elementKind = engine::FieldKind::List;
    skills.readOnly = true;
    skills.get = [](const void* self) { return BindingValue(static_cast<const T*>(self)->Skills()); };
    t.Add(std::move(skills));
    return t;
  }();
  return table;
}

std::vector<DungeonSkillSelectPopup::Offer> DungeonSkillSelectPopup::Candidates() {
  GameEntity* hero = SkillSelectHero();
  // Null without a hero or a skill component; each skill then counts as not learned.
  const OrderedMap<std::string, int32_t>* held =
      hero != nullptr && hero->hasDungeonUnitSkills() ? &hero->dungeonUnitSkills().skillMap : nullptr;
  std::vector<Offer> candidates;
  std::vector<ConfigEntity*> configs;
  Contexts::sharedInstance()
      .config()
      .GetGroup(ConfigMatcher::AllOf(ConfigMatcher::DungeonSkillConfig(), ConfigMatcher::UniqueId()))
      .GetEntities(configs);
  for (const ConfigEntity* config : configs) {
    const std::string& id = config->uniqueId().id;
    const DungeonSkillConfigComponent& skill = config->dungeonSkillConfig();
    // -1 stands for not learned, so `current + 1` is the level to offer in both cases, counted
    // from 0. With three entries in `skillFunc`, a new skill is offered at 0, one held at 1 is
    // offered at 2, and one held at 2 is left out because 3 is past the last entry.
    int32_t current = -1;
    if (held != nullptr)
      if (const auto found = held->find(id); found != held->end()) current = found->second;
    if (static_cast<size_t>(current + 1) >= skill.skillFunc.size()) continue;
    if (!Allowed(skill, id, current, hero)) continue;
    candidates.emplace_back(id, current + 1);
  }
  return candidates;
}

void DungeonSkillSelectPopup::OnBeforeAppear() {
  skills_.clear();
  skillList_.clear();
  // Cleared before the early Close below, so that closing without an offer does not touch the time
  // scale.
  paused_ = false;
  std::vector<Offer> candidates = Candidates();
  // With nothing left to learn the dungeon is not stopped, as an empty choice could never be
  // answered.
  if (candidates.empty()) {
    Close();
    return;
  }
  // Each draw takes the skill out of `candidates`, so none is offered twice. The minimum keeps the
  // draws from running past the end: two candidates give two offers.
  const size_t offered = std::min(candidates.size(), static_cast<size_t>(kOffered));
  for (size_t i = 0; i < offered; ++i) skills_.push_back(RndUtil::RandomPop(candidates));
  // Same offers in the same order as `skills_`, filled before the notification because bindings
  // read this list.
  for (const auto& [id, level] : skills_) skillList_.push_back(BindingValue(BindingValue::List{id, level}));
  OnPropertyChanged("Skills");
  engine::Engine::Current().time().timeScale = 0;
  paused_ = true;
}

void DungeonSkillSelectPopup::OnAfterDisappear() {
  // Only a popup that stopped the dungeon sets it going again.
  if (paused_) engine::Engine::Current().time().timeScale = 1;
  paused_ = false;
}

void DungeonSkillSelectPopup::SelectSkill(DungeonSkillViewModel* skill) {
  GameEntity* hero = SkillSelectHero();
  if (skill == nullptr || hero == nullptr) return;
  // The view model only names the skill; the level comes from the popup's own offer. An id that is
  // not on offer changes nothing and leaves the popup open.
  const auto chosen =
      std::find_if(skills_.begin(), skills_.end(), [skill](const Offer& o) { return o.first == skill->ID(); });
  if (chosen == skills_.end()) return;
  // Puts the choice on the hero as a component; the map of held skills is not changed here.
  hero->ReplaceAddDungeonSkill(chosen->first, chosen->second);
  PushEnemiesBack(*hero);
  // The effect is optional: without the service the choice still goes through.
  if (VFXService* effects = LevelRecord::TryService(&GameServices::VFX))
    effects->Play(kPushBackVfx, hero->hasPosition() ? hero->position().value : engine::Vec3{});
  // The offers turned down, sent with the chosen one so the event tells what the choice was
  // between.
  OrderedMap<std::string, int32_t> others;
  for (const auto& offer : skills_)
    if (offer.first != chosen->first) others.insert_or_assign(offer.first, offer.second);
  if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler())
    analytics->SendDungeonSkillSelectEvent(*chosen, others);
  Close();
}

const engine::FieldTable<DungeonSkillSelectButton>& DungeonSkillSelectButton::Fields() {
  static const engine::FieldTable<DungeonSkillSelectButton> table =
      engine::FieldTable<DungeonSkillSelectButton>().Method("Select", &DungeonSkillSelectButton::Select);
  return table;
}

void DungeonSkillSelectButton::Select() {
  // Both the popup and the skill are looked up among the parents, so the button needs no setup per
  // cell. Without a popup nothing happens; a missing view model is passed on as null, which
  // SelectSkill ignores.
  auto* popup = gameObject()->GetComponentInParent<DungeonSkillSelectPopup>(true);
  if (popup != nullptr) popup->SelectSkill(gameObject()->GetComponentInParent<DungeonSkillViewModel>(true));
}
