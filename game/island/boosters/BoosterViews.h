#pragma once

#include "core/views/GameElementViewController.h"
#include "core/world_ui/ContextUIObject.h"
#include "generated/core/camera/camera.ecs.h"
#include "platform/engine/Object.h"
#include "ui/frames/UIPanel.h"
#include "ui/frames/UIPopup.h"

namespace ui {
class Image;
}

// Explains seed rain; what it says is fixed in its template.
class SeedRainPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(SeedRainPopup)
  void ClosePopup();
  bool Back() override {
    ClosePopup();
    return true;
  }
};

// The HUD frame that holds the booster button and its panel of boosters.
class BoostersPanel final : public UIPanel<> {
  ENGINE_REFLECT(BoostersPanel)
};

// Above the speed-booster NPC: a bar that fills during the one second the
// hero has to stand by it.
class SpeedBoosterContextUIObject final : public ContextUIObject {
  ENGINE_REFLECT(SpeedBoosterContextUIObject)
  engine::Ref<ui::Image> bar;

 protected:
  void Update() override;
};

// The speed-booster NPC keeps its size on screen while the camera zooms.
class SpeedBoosterNPCViewController final : public GameElementViewController, public IAnyOrtographicSizeListener {
  ENGINE_REFLECT(SpeedBoosterNPCViewController)
  static constexpr float kScalePerSize = 0.125f;

  void Show() override;
  void RegisterListeners(GameEntity* entity) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnAnyOrtographicSize(GameEntity*, float value) override { Resize(value); }

 private:
  void Resize(float orthographicSize);
};
