#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"

// Opens the generic tooltip over a scene object, for buttons and the like.
class ShowGenericTooltip final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ShowGenericTooltip)
  std::string path = "Prefabs/UI/Tooltips/GenericTooltip";
  std::string content;  // a localisation term, or the text itself

  // At `point`, or at this object when none is given.
  void Show(engine::GameObject* point);
  void ShowHere() { Show(nullptr); }

  // Where a UI object is, as a viewport point of the UI camera.
  static engine::Vec3 ViewportPoint(const engine::GameObject& object);
};
