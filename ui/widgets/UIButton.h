#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/ui/EventInterfaces.h"
#include "ui/transitions/Easing.h"

// The feel of a pressable element: it shrinks while the finger is down and
// springs back when it is lifted, which plays the tap sound. The element's
// button does the action.
class UIButton final : public engine::Behaviour,
                       public engine::Reflectable,
                       public ui::IPointerDownHandler,
                       public ui::IPointerUpHandler {
  ENGINE_REFLECT(UIButton)
  engine::Ref<engine::GameObject> target;  // its own object when not set
  engine::Vec3 downScale{0.9f, 0.9f, 1};
  float downTime = 0.05f;
  Easing::EaseType downEasing = Easing::EaseType::Lerp;
  float upTime = 0.8f;
  Easing::EaseType upEasing = Easing::EaseType::ElasticOut;
  std::string effectType = "Sounds/UI/UI-Tap";

  bool isDown() const { return isDown_; }
  bool IsAnimating() const { return static_cast<bool>(scaleRoutine_); }

  void OnPointerDown(ui::PointerEventData& data) override;
  void OnPointerUp(ui::PointerEventData& data) override;

  // Unscaled time, so it plays while the game is paused. Each step starts
  // from `from`, not from the scale reached so far.
  engine::Routine ScaleTo(engine::Vec3 from, engine::Vec3 to, float duration, Easing::EaseType easing,
                          std::function<void()> onComplete);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { scaleRoutine_ = {}; }

 private:
  engine::GameObject* Target() const { return target ? target.get() : gameObject(); }
  void StartScale(engine::Vec3 from, engine::Vec3 to, float duration, Easing::EaseType easing);
  void StopScale();

  bool isDown_ = false;
  engine::RoutineHandle scaleRoutine_;
  uint64_t run_ = 0;
  uint64_t doneRun_ = 0;
};
