#pragma once

#include <string>

#include "core/action_queue/AbstractAction.h"
#include "platform/engine/Math.h"

enum class Easing_EaseType : int32_t;

// An eased camera move with the camera locked against dragging; completes
// when the move has landed.
class MoveCameraAction final : public AbstractAction {
 public:
  MoveCameraAction(engine::Vec2 targetPosition, float zoom, float speed, float maxDuration, Easing_EaseType easeType)
      : targetPosition(targetPosition), zoom(zoom), speed(speed), maxDuration(maxDuration), easeType(easeType) {}
  void Start() override;
  void Update() override;
  void End() override;
  std::string ToString() const override { return "MoveCameraAction"; }

 private:
  engine::Vec2 targetPosition;
  float zoom;
  float speed;
  float maxDuration;
  Easing_EaseType easeType;
  bool locked = false;
};
