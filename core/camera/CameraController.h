#pragma once

#include "core/camera/ICameraController.h"

// On the main camera's object: moves it and sizes it, and keeps the UI
// camera module's camera, when there is one, at the same size.
class CameraController final : public ICameraController {
 public:
  void Init() override;
  // Writes nothing when the position equals the current one (squared
  // distance below 1e-10), so a still camera does not dirty its object.
  void SetPosition(engine::Vec3 position) override;
  void SetSize(float size) override;
  engine::Camera* Camera() const override { return camera_; }

 private:
  engine::Camera* camera_ = nullptr;
};
