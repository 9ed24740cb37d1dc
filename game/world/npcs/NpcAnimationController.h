#pragma once

#include <string>

#include "generated/GameEntity.h"
#include "generated/game/world/npcs/npcs.ecs.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

namespace engine {
class Animation;
}

// The base of the pet and worker visuals: follows its NPC's walks and the
// listeners its kind adds, and picks the clip of the NPC's state on every
// change. It draws nothing of its own.
class NpcAnimationController : public engine::Behaviour,
                               public engine::IUnseen,
                               public engine::Reflectable,
                               public INpcMoveListener,
                               public INpcMoveRemovedListener {
  ENGINE_REFLECT(NpcAnimationController)
  engine::Ref<engine::Animation> anim;

  void Init(GameEntity* entity);
  void Destroy();
  void OnNpcMove(GameEntity* entity, const entities::EntityHandle<GameEntity>& targetEntity, int32_t creationIndex,
                 float offsetRadius, engine::Vec3 position, float speedIncrease) override;
  void OnNpcMoveRemoved(GameEntity* entity) override;

  GameEntity* gameEntity() const { return gameEntity_.Get(); }

 protected:
  virtual void AddOwnListeners(GameEntity& entity) = 0;
  virtual void RemoveOwnListeners(GameEntity& entity) = 0;
  virtual void UpdateClip() = 0;
  // Plays the clip unless it plays already, so a repeated state keeps its loop.
  void PlayClip(const std::string& clip);

 private:
  entities::EntityHandle<GameEntity> gameEntity_;
};
