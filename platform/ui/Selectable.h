#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UiMath.h"

namespace ui {

class Graphic;
class RectTransform;
class Selectable;

// Where the arrow keys move the UI's selection from a Selectable: nowhere,
// to the nearest live Selectable above or below, or to the ones named.
enum class NavigationMode { None = 0, Vertical = 1, Explicit = 2 };
struct Navigation {
  NavigationMode mode = NavigationMode::None;
  engine::Ref<Selectable> selectOnUp;  // Explicit only
  engine::Ref<Selectable> selectOnDown;
};

// The base of widgets that take presses: whether they may, and the colour
// their target graphic shows for normal, pressed and disabled.
class Selectable : public engine::Behaviour,
                   public engine::Reflectable,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
  ENGINE_REFLECT(Selectable)
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  // How many times a button looked through the groups above it, in the
  // process: once after a change, not each frame.
  static uint64_t groupLookups();
  bool isPressed() const { return pressed_; }
  engine::Ref<Graphic> targetGraphic;
  bool colorTint = true;
  Color normalColor{255, 255, 255, 255};
  Color pressedColor{200, 200, 200, 255};
  Color disabledColor{200, 200, 200, 128};
  Navigation navigation;

  // Where Up and Down lead from here; null: nowhere.
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void UpdateTint();

 private:
  Selectable* FindVertical(float direction) const;

  bool interactable_ = true;
  bool pressed_ = false;
  // What the groups above said, and the counts of changes it was read at.
  mutable bool groupsAllow_ = true;
  mutable bool groupsKnown_ = false;
  mutable uint64_t groupsSeen_ = 0;
  mutable uint64_t parentsSeen_ = 0;
};

class Button final : public Selectable, public IPointerClickHandler {
  ENGINE_REFLECT(Button)
  engine::Event<> onClick;
  void OnPointerClick(PointerEventData& data) override;
  // What a click does, when interactable.
  void Press();
};

class ToggleGroup;

// An on/off switch; its graphic shows while it is on.
class Toggle final : public Selectable, public IPointerClickHandler {
  ENGINE_REFLECT(Toggle)
  engine::Ref<Graphic> graphic;
  engine::Event<bool> onValueChanged;
  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* group);
  void OnPointerClick(PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic() const;
  bool isOn_ = false;
  engine::Ref<ToggleGroup> group_;
};

// At most one of its toggles is on; with allowSwitchOff false, one always is.
class ToggleGroup final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ToggleGroup)
  bool allowSwitchOff = false;
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns the others off once `toggle` is on.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  void EnsureValidState();

 protected:
  void Start() override { EnsureValidState(); }

 private:
  std::vector<engine::Ref<Toggle>> toggles_;
};

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

// A value between two limits, shown by a fill and a handle and set by
// pressing or dragging along it.
class Slider final : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  ENGINE_REFLECT(Slider)
  engine::Ref<RectTransform> fillRect;
  engine::Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  engine::Event<float> onValueChanged;

  float value() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float Clamp(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  int axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  }
  bool reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }

  float minValue_ = 0, maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace ui
