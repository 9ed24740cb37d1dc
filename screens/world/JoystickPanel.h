#pragma once

#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPanel.h"

class GameEntity;
namespace ui {
class RectTransform;
}

// The on-screen joystick: the base appears where the finger went down and
// the thumb follows it, no further than the base's rim.
class JoystickPanel final : public UIPanel<>, public IJoystickListener {
  ENGINE_REFLECT(JoystickPanel)
  engine::Ref<ui::RectTransform> rect;
  engine::Ref<ui::RectTransform> joystick;
  engine::Ref<ui::RectTransform> joystickThumb;
  engine::Vec2 joystickInitialPosition;

  ~JoystickPanel() override;
  void OnJoystick(GameEntity* entity, bool isEnabled, engine::Vec3 startPosition,
                  engine::Vec3 currentPosition) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  engine::Vec2 CanvasPoint(engine::Vec3 screen) const;
  void StopListening();

  entities::EntityHandle<GameEntity> joystickEntity_;
};
