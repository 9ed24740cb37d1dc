#pragma once

#include <span>
#include <string>

#include "generated/GameEntity.h"
#include "platform/engine/Math.h"
#include "platform/entities/ReactiveSystem.h"

class Contexts;
class GameContext;

// The one path of damage: every hit entity, in the order made, is blocked
// by a shield, dodged, or taken off its target's health with a damage number
// and the attacker's life steal; a target that took health is Damaged for
// the rest of the frame. Every hit entity goes afterwards.
class DamageSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* kShieldBreakVfx = "Prefabs/VFX/Dungeon_Booster_ShieldBreak";
  static constexpr const char* kWorldLayer = "World";

  explicit DamageSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

  // A white floating text at the world point.
  static void ShowText(engine::Vec3 worldPosition, const std::string& text);
  static void ShowText(engine::Vec3 worldPosition, const std::string& text, engine::Color color);
  // The damage number, red over the hero, white over anyone else.
  static void ShowDamage(engine::Vec3 worldPosition, double damage, bool isPlayer);
  // Up to two decimals below 100 ("0.##"), with magnitude suffixes above.
  static std::string FormatDamage(double value);
  // The green "+amount" over an attacker that stole life.
  static std::string LifeStealText(double amount);

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  // True when the hit took health.
  bool Apply(const HitComponent& hit);

  GameContext& game_;
};
