#pragma once

#include "platform/engine/Camera.h"
#include "ui/system/UIModule.h"

// Hands out the camera that renders the UI.
class UICameraModule final : public UIModule {
  ENGINE_REFLECT(UICameraModule)
  engine::Ref<engine::Camera> camera;
  engine::Camera* Camera() const { return camera.get(); }
  void Initialize() override {}
  void Destroy() override {}
};
