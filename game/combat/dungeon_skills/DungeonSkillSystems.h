#pragma once

#include <span>
#include <string>
#include <vector>

#include "ecs/Feature.h"
#include "generated/EffectEntity.h"
#include "generated/GameEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;
namespace entities {
class Group;
}

// Fire spreads first, then skills are taken and run.
class DungeonSkillSystems final : public Feature {
 public:
  explicit DungeonSkillSystems(Contexts& contexts);
};

// A unit's skill request: the held level of that skill is taken back, the
// requested one applied, and the request removed. Only levels with skill
// functions are held, so a level of plain calls can be taken again.
class AddDungeonSkillSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit AddDungeonSkillSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

  // Console: requests `level` of skill `id` on the hero, when it has that level.
  static void AddSkill(const std::string& id, int level);
  // Console: the skill ids containing `text`.
  static std::vector<std::string> SkillIdAutoComplete(const std::string& text);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;
};

// Runs each timed skill as often as its interval has passed while its owner lives.
class SkillUpdateSystem final : public entities::IExecuteSystem {
 public:
  explicit SkillUpdateSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
  entities::Group& timers_;
  std::vector<EffectEntity*> buffer_;
};

// Runs each distance skill whenever its owner has moved far enough.
class SkillMovementUpdateSystem final : public entities::IExecuteSystem {
 public:
  explicit SkillMovementUpdateSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameContext& game_;
  entities::Group& timers_;
  std::vector<EffectEntity*> buffer_;
};
