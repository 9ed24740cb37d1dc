#pragma once

#include <string>
#include <vector>

#include "core/views/GameElementViewController.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/npc_behavior/npc_behavior.ecs.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace engine {
class Animation;
class GameObject;
class SpriteRenderer;
}  // namespace engine

// An enemy's figure: it flashes white and squashes when hit, walks or idles
// with its clips and faces the way it moves. Its sprites draw it; the root
// itself shows nothing.
class EnemyViewController final : public GameElementViewController,
                                  public engine::IUnseen,
                                  public IDamagedListener,
                                  public IUnitMovingListener,
                                  public IUnitMovingRemovedListener {
  ENGINE_REFLECT(EnemyViewController)
  engine::Ref<engine::GameObject> scaleTarget;
  // Alpha lost per second.
  float flashSpeed = 2;
  std::vector<engine::Ref<engine::SpriteRenderer>> flashRenderers;
  engine::Ref<engine::Animation> anim;
  std::string movingClip;
  std::string idleClip;

  void Show() override;
  void Hide() override;
  void Update() override;
  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;
  void OnDamaged(GameEntity* entity, const std::string& byUid, int32_t chain) override;
  void OnUnitMoving(GameEntity* entity) override;
  void OnUnitMovingRemoved(GameEntity* entity) override;

  bool hit() const { return hit_; }
  float currentFlashAlpha() const { return currentFlashAlpha_; }

 private:
  void SetFlash(float alpha);
  void PlayClip(bool moving);

  bool hit_ = false;
  float currentFlashAlpha_ = 0;
};
