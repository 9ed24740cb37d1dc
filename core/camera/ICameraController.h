/*
 * Lets the camera systems move and size the engine camera without knowing the concrete controller.
 */
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {
class Camera;
}

// The engine camera behind the camera entity.
class ICameraController : public engine::Behaviour {
 public:
  virtual void Init() = 0;
  virtual void SetPosition(engine::Vec3 position) = 0;
  virtual void SetSize(float size) = 0;
  // Null in CameraController until Init has run.
  virtual engine::Camera* Camera() const = 0;
};
