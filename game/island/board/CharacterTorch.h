#pragma once

#include "core/views/IEventListener.h"
#include "generated/core/common/common.ecs.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

namespace engine {
class GameObject;
}

// The light around the hero: it stays where the camera looks, below the
// camera's offset from the hero.
class CharacterTorch final : public engine::Behaviour,
                             public engine::Reflectable,
                             public engine::IUnseen,
                             public IEventListener,
                             public IPositionListener {
  ENGINE_REFLECT(CharacterTorch)
  engine::Ref<engine::GameObject> spriteRenderer;

  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  // The camera moved.
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;

 private:
  entities::EntityHandle<GameEntity> camera_;
};
