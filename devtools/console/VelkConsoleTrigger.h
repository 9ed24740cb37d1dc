#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"

namespace ui {
class Button;
}
class VelkConsole;

// Opens and closes the console: three taps on a small corner button, each
// within `tripleTapTime` of real time after the one before, or the settings'
// toggle key. It survives scene changes.
class VelkConsoleTrigger final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(VelkConsoleTrigger)
  engine::Ref<ui::Button> button;
  float tripleTapTime = 0.5f;
  VelkConsole* console = nullptr;
  float timer = 0;
  int32_t tapCount = 0;

  void Initialize(VelkConsole* owner) { console = owner; }
  void OnClicked();

 protected:
  void Start() override;
  void Update() override;

 private:
  std::optional<engine::KeyCode> toggleKey_;  // the settings', read once
};
