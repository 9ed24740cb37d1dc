/*
 * Turns a scene object's position and a content string into a tooltip record for UITooltipModule.
 * The position travels as a viewport point, which the module converts to its own canvas.
 */
#include "ui/tooltips/ShowGenericTooltip.h"

#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "ui/system/UICameraModule.h"
#include "ui/system/UIManager.h"
#include "ui/tooltips/UITooltipModule.h"
#include "ui/utils/UIHelper.h"

const engine::FieldTable<ShowGenericTooltip>& ShowGenericTooltip::Fields() {
  using T = ShowGenericTooltip;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("path", &T::path).Field("content", &T::content).Method("Show", &T::ShowHere);
  return table;
}

void ShowGenericTooltip::Show(engine::GameObject* point) {
  const std::string text = UIHelper::Translate(content);  // a term or plain text
  const engine::Vec3 viewport = ViewportPoint(point ? *point : *gameObject());
  // Each call makes a new record, because the module keeps it and writes the tooltip's state into
  // it.
  auto data = std::make_shared<GenericTooltipData>();
  data->assetPath = path;
  data->text = text;
  data->viewportPosition = viewport;
  data->removeBehaviour = TooltipData::RemoveBehaviour::Always;
  data->layer = "Default";
  // Until the manager has finished waking, the record is dropped and nothing opens.
  if (UIManager::IsInitialized())
    if (auto* module = UIManager::GetModule<UITooltipModule>()) module->CreateTooltip(data);
}

engine::Vec3 ShowGenericTooltip::ViewportPoint(const engine::GameObject& object) {
  const engine::Vec3 world = object.position();
  UICameraModule* cameras = UIManager::IsInitialized() ? UIManager::GetModule<UICameraModule>() : nullptr;
  if (engine::Camera* camera = cameras ? cameras->Camera() : nullptr) return camera->WorldToViewportPoint(world);
  // An overlay canvas's world is the screen in pixels.
  const auto& app = object.engine().application();
  // Reached when the manager, the camera module or its camera is not available. On a 1920 by 1080
  // screen, the position (480, 270) gives (0.25, 0.25).
  return {world.x / static_cast<float>(app.screenWidth), world.y / static_cast<float>(app.screenHeight), 0};
}
