/*
 * Places an on-screen joystick from the state of the game context's joystick entity. The panel
 * listens to that entity from appearing until it has disappeared or is destroyed. OnJoystick turns
 * the screen points it receives into canvas positions through CanvasPoint, then sets the base at
 * the start point and the thumb near it; a disabled joystick sends both back to the initial
 * position.
 */
#include "screens/world/JoystickPanel.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<JoystickPanel>& JoystickPanel::Fields() {
  using T = JoystickPanel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPanel<>::Fields())
                                                 .Field("rect", &T::rect)
                                                 .Field("joystick", &T::joystick)
                                                 .Field("joystickThumb", &T::joystickThumb)
                                                 .Field("joystickInitialPosition", &T::joystickInitialPosition);
  return table;
}

JoystickPanel::~JoystickPanel() { StopListening(); }

void JoystickPanel::OnBeforeAppear() {
  GameEntity* entity = Contexts::sharedInstance().game().joystickEntity();
  // Without a joystick entity the panel still appears but hears no changes.
  if (!entity) return;
  entity->AddJoystickListener(this);
  joystickEntity_ = entities::EntityHandle<GameEntity>(entity);
}

void JoystickPanel::OnAfterDisappear() { StopListening(); }

void JoystickPanel::StopListening() {
  // Runs on disappearing and again in the destructor; the second time the handle is empty and
  // nothing happens.
  if (GameEntity* entity = joystickEntity_.Get())
    if (entity->hasJoystickListener()) entity->RemoveJoystickListener(this);
  joystickEntity_.Reset();
}

engine::Vec2 JoystickPanel::CanvasPoint(engine::Vec3 screen) const {
  engine::Vec3 viewport;
  UICameraModule* cameras = UIManager::IsInitialized() ? UIManager::GetModule<UICameraModule>() : nullptr;
  // Prefers the UI camera for the conversion and otherwise divides by the screen size, which
  // yields the same 0 to 1 range for a full-screen view.
  if (engine::Camera* camera = cameras ? cameras->Camera() : nullptr) {
    viewport = camera->ScreenToViewportPoint(screen);
  } else {
    const auto& app = gameObject()->engine().application();
    viewport = {screen.x / static_cast<float>(app.screenWidth), screen.y / static_cast<float>(app.screenHeight), 0};
  }
  // A missing rect counts as size zero, so every point then maps to (0, 0).
  const engine::Vec2 size = rect ? rect->size() : engine::Vec2{};
  // Moves the origin from the corner to the centre: 0.75 across a width of 1000 gives 750 - 500 =
  // 250.
  return {viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2};
}

void JoystickPanel::OnJoystick(GameEntity*, bool isEnabled, engine::Vec3 startPosition, engine::Vec3 currentPosition) {
  ui::RectTransform* base = joystick.get();
  ui::RectTransform* thumb = joystickThumb.get();
  if (!base || !thumb) return;
  if (!isEnabled) {
    base->SetAnchoredPosition(joystickInitialPosition);
    thumb->SetAnchoredPosition(joystickInitialPosition);
    return;
  }
  const engine::Vec2 start = CanvasPoint(startPosition);
  engine::Vec2 offset = CanvasPoint(currentPosition) - start;
  const float rim = base->size().x / 2;
  // Shortens the offset to the rim but keeps its direction. A base 200 wide has a rim of 100, so
  // an offset of (300, 400), length 500, is scaled by 0.2 to (60, 80).
  if (const float length = offset.Length(); length > rim && length > 0) offset = offset * (rim / length);
  base->SetAnchoredPosition(start);
  thumb->SetAnchoredPosition(start + offset);
}
