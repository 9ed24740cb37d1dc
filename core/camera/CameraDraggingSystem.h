#pragma once

#include "core/input/AbstractInputSystem.h"
#include "platform/engine/Math.h"

class GameContext;
class GameEntity;

// One finger drags the world (the touched point stays under it) and glides
// on after release; two fingers zoom. Only with bounds, never while locked
// or moving, never from a draggable object or the UI.
class CameraDraggingSystem final : public AbstractInputSystem {
 public:
  explicit CameraDraggingSystem(Contexts& contexts);

  bool isDragging() const { return isDragging_; }
  bool inertialMovement() const { return inertialMovement_; }

 protected:
  void OnDown(InputEntity& input) override;
  void OnUpdate(InputEntity& input) override;
  void OnUp(InputEntity& input) override;
  void OnPinch(InputEntity& input) override;
  void OnExecute() override;

 private:
  // The camera when a touch may move it.
  GameEntity* FreeCamera() const;

  GameContext& game_;
  engine::Vec2 worldDelta_;
  engine::Vec2 screenDelta_;
  engine::Vec2 lastFingerWorldPosition_;
  engine::Vec2 lastFingerScreenPosition_;
  bool inertialMovement_ = false;
  float inertiaSpeed_ = 0;
  bool isDragging_ = false;
};
