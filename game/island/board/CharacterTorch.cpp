/*
 * Moves a sprite object along with the game camera by listening to the camera entity's position,
 * not to the entity passed in. RegisterListeners subscribes and places the sprite once, OnPosition
 * handles later moves, and DeregisterListeners uses the kept handle to unsubscribe.
 */
#include "game/island/board/CharacterTorch.h"

#include "ecs/Contexts.h"
#include "game/world/level/LevelConstants.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<CharacterTorch>& CharacterTorch::Fields() {
  static const engine::FieldTable<CharacterTorch> table =
      engine::FieldTable<CharacterTorch>().Field("spriteRenderer", &CharacterTorch::spriteRenderer);
  return table;
}

void CharacterTorch::RegisterListeners(GameEntity*) {
  // Registering again must first drop the old subscription, or the camera would keep this listener
  // twice.
  DeregisterListeners(nullptr);
  GameEntity* camera = Contexts::sharedInstance().game().cameraEntity();
  if (camera == nullptr) return;
  camera->AddPositionListener(static_cast<IPositionListener*>(this));
  camera_ = entities::EntityHandle<GameEntity>(camera);
  // The listener hears only later changes, so the present position is applied by hand.
  if (camera->hasPosition()) OnPosition(camera, camera->position().value);
}

void CharacterTorch::DeregisterListeners(GameEntity*) {
  // The camera may have gone or lost its listeners since registration, so both are checked before
  // removal.
  if (GameEntity* camera = camera_.Get(); camera != nullptr && camera->hasPositionListener())
    camera->RemovePositionListener(static_cast<IPositionListener*>(this));
  camera_.Reset();
}

void CharacterTorch::OnPosition(GameEntity*, engine::Vec3 value) {
  if (!spriteRenderer) return;
  const engine::Vec3 at = value - LevelConstants::kCameraOffset;
  // Only x and y follow the camera; its depth is replaced by 0.
  spriteRenderer->SetPosition({at.x, at.y, 0});
}
