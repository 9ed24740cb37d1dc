/*
 * A view that follows its entity's boost time between Show and Hide.
 */
#pragma once

#include <string>

#include "core/views/GameElementViewController.h"
#include "generated/game/island/production_booster/production_booster.ecs.h"
#include "platform/engine/Object.h"

namespace engine {
class Animation;
}

// The booster NPC on the island: its boost clip while time is left, its idle
// clip otherwise.
class ProductionBoosterNPCViewController final : public GameElementViewController,
                                                 public IProductionBoosterNPCListener {
  ENGINE_REFLECT(ProductionBoosterNPCViewController)
  engine::Ref<engine::Animation> anim;
  // Clip names looked up on anim; a name without a clip there plays nothing.
  std::string idleClip;
  std::string boostClip;

  void Show() override;
  void Hide() override;
  void OnProductionBoosterNPC(GameEntity* entity, double remainingTime) override;
  bool IsBoostAnimPlaying() const { return isBoostAnimPlaying_; }

 private:
  void UpdateAnimation(double remainingTime);

  // Whether the last time applied was above 0.
  bool isBoostAnimPlaying_ = false;
  // The entity Show registered on, so that Hide unregisters from that same one.
  entities::EntityHandle<GameEntity> listened_;
};
