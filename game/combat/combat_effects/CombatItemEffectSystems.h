#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "generated/GameEntity.h"
#include "platform/entities/IExecuteSystem.h"
#include "platform/entities/ITearDownSystem.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class EffectContext;
class EffectEntity;
class GameContext;
class VFXService;
namespace entities {
class Collector;
class Group;
}  // namespace entities

// An enemy the hero damaged directly sends the summed splash damage of the
// hero's splash effects on to other enemies near it, one projectile of the
// hero's kind each; splash carries chain 1, so it never splashes again.
class SplashDamageItemEffectSystem final : public entities::IExecuteSystem, public entities::ITearDownSystem {
 public:
  explicit SplashDamageItemEffectSystem(Contexts& contexts);
  ~SplashDamageItemEffectSystem() override;
  void Execute() override;
  void TearDown() override;

 private:
  GameContext& game_;
  entities::Group& effects_;
  std::unique_ptr<entities::Collector> damaged_;
  std::vector<GameEntity*> collected_;
  std::vector<GameEntity*> around_;
  std::vector<GameEntity*> targets_;
  std::vector<EffectEntity*> effectBuffer_;
};

// The on-hit functions of the unit that directly damaged another run with
// "source", "entity" and "target".
class OnHitItemTriggerSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  explicit OnHitItemTriggerSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
  EffectContext& effect_;
  std::vector<EffectEntity*> buffer_;
};

// A spent ice blast recharges for its cooldown.
class IceBlastItemEffectSystem final : public entities::IExecuteSystem {
 public:
  explicit IceBlastItemEffectSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& effects_;
  std::vector<EffectEntity*> buffer_;
};

// A spent ninja star recharges for its cooldown.
class BouncingProjectileItemEffectSystem final : public entities::IExecuteSystem {
 public:
  explicit BouncingProjectileItemEffectSystem(Contexts& contexts);
  void Execute() override;

 private:
  entities::Group& effects_;
  std::vector<EffectEntity*> buffer_;
};

// A frozen unit is slowed by its freeze's speed buff and shows the slow
// effect; both leave in the pass the freeze runs out.
class FreezeSystem final : public entities::IExecuteSystem {
 public:
  static constexpr const char* kSlowVfx = "Prefabs/VFX/Item_Effect_Slow";

  // The game's effect service unless `vfx` is given.
  explicit FreezeSystem(Contexts& contexts, VFXService* vfx = nullptr);
  void Execute() override;

 private:
  entities::Group& frozen_;
  VFXService* vfx_;
  std::vector<GameEntity*> buffer_;
};

// Heal effects heal their targets every interval; what one unit gets in a
// frame comes at once, with one green number.
class HealSystem final : public entities::IExecuteSystem {
 public:
  static constexpr const char* kHealingVfx = "Prefabs/VFX/Item_Effect_Healing";

  explicit HealSystem(Contexts& contexts, VFXService* vfx = nullptr);
  void Execute() override;

  // "+amount" in the number's own text.
  static std::string HealText(double amount);

 private:
  void Add(GameEntity* unit, double amount);

  entities::Group& effects_;
  VFXService* vfx_;
  std::vector<EffectEntity*> buffer_;
  // In the order first healed, so the numbers come in a fixed order.
  std::vector<std::pair<GameEntity*, double>> heals_;
};

// A melee attacker that damaged the hero takes each counter attack's damage
// back.
class CounterAttackEffectSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kDamageReturnVfx = "Prefabs/VFX/Item_Effect_DamageReturn";
  static constexpr const char* kCounterAttack = "counter_attack";

  explicit CounterAttackEffectSystem(Contexts& contexts, VFXService* vfx = nullptr);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  GameContext& game_;
  entities::Group& effects_;
  VFXService* vfx_;
  std::vector<EffectEntity*> buffer_;
};
