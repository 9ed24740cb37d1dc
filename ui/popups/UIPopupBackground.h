#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Routine.h"

namespace ui {
class Button;
}

// The full-screen layer behind the topmost popup that asks for it; a click
// on it runs the callback it was shown with, once.
class UIPopupBackground : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIPopupBackground)
  engine::Ref<ui::Button> button;

  virtual void Show(std::function<void()> callback);
  virtual void Hide();
  bool HasCallback() const { return static_cast<bool>(onBackgroundClicked); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnClicked();

  std::function<void()> onBackgroundClicked;

 private:
  engine::Ref<ui::Button> subscribed_;
};

// A background that fades in and out on real time, whatever the game's
// time scale.
class UIDarkPopupBackground final : public UIPopupBackground {
  ENGINE_REFLECT(UIDarkPopupBackground)
  // Alpha units per second.
  float fadeSpeed = 5;

  void Show(std::function<void()> callback) override;
  void Hide() override;
  bool IsFading() const { return static_cast<bool>(fade_); }

 private:
  void StartFade(float toAlpha, std::function<void()> onComplete);
  engine::Routine Fade(float toAlpha, std::function<void()> onComplete);

  engine::RoutineHandle fade_;
  bool fadeRunning_ = false;
};
