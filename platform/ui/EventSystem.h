#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"

namespace engine {
class Engine;
}

namespace ui {

// A scene's UI input object. A scene that can run alone carries its own, so
// whoever loads scenes together keeps one (start-up destroys its own when
// another is already there). The UI system routes pointers itself; this
// marks which object stands for that input in the scenes.
class EventSystem final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(EventSystem)
  // The enabled ones on active objects, first enabled first.
  static std::vector<EventSystem*> ActiveIn(engine::Engine& engine);
  // The one in charge: the first of ActiveIn, or null.
  static EventSystem* Current(engine::Engine& engine);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ui
