/*
 * Widgets here turn pointer events into state, then show that state through a tint, a faded
 * graphic or moved anchors. Button, Toggle and Slider build on Selectable, which decides whether
 * input counts, holds the pressed flag and keeps the list of live widgets that vertical navigation
 * searches. A click or drag ends in a setter that stores the new state, refreshes the visuals and
 * only then tells listeners. Toggle and ToggleGroup call each other on every switch, so their
 * order of storing, registering and notifying matters. A subclass that overrides OnEnable has to
 * call Selectable::OnEnable, or it misses the live list.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ui {

namespace {
// The numbers have to match the values of SliderDirection.
const engine::EnumInfo& SliderDirectionNames() {
  static const engine::EnumInfo info{"SliderDirection",
                                     {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}}};
  return info;
}
}  // namespace

// Built on the first call and shared from then on. Property goes through a getter and setter,
// while Field reaches the member directly.
const engine::FieldTable<Selectable>& Selectable::Fields() {
  static const engine::FieldTable<Selectable> table =
      engine::FieldTable<Selectable>()
          .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
          .Field("targetGraphic", &Selectable::targetGraphic)
          .Field("colorTint", &Selectable::colorTint)
          .Field("normalColor", &Selectable::normalColor)
          .Field("pressedColor", &Selectable::pressedColor)
          .Field("disabledColor", &Selectable::disabledColor)
          .Method("SetInteractable", &Selectable::SetInteractable);
  return table;
}

namespace {
uint64_t lookups = 0;
}  // namespace

uint64_t Selectable::groupLookups() { return lookups; }

// Tests the widget's own flag first, then a remembered answer from the groups above. That answer
// holds while neither change count has moved, so UpdateTint can ask on every LateUpdate without
// walking up the parents.
bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  const engine::GameObject& o = *gameObject();
  // While live, every group above is on an active object, so its changes are
  // counted; otherwise one may have been switched off unseen.
  if (!isActiveAndEnabled()) {
    // This answer is not remembered, so each call made while inactive walks the groups again.
    ++lookups;
    return GroupsAllowInteraction(o);
  }
  // The counts are compared for difference, and they are not tied to this widget's own groups: a
  // change elsewhere merely costs one more walk.
  if (!groupsKnown_ || groupsSeen_ != CanvasGroup::interactionChanges() ||
      parentsSeen_ != engine::GameObject::reparentings()) {
    ++lookups;
    groupsAllow_ = GroupsAllowInteraction(o);
    groupsSeen_ = CanvasGroup::interactionChanges();
    parentsSeen_ = engine::GameObject::reparentings();
    groupsKnown_ = true;
  }
  return groupsAllow_;
}

// The live Selectables, for navigation.
std::vector<engine::Ref<Selectable>>& Live() {
  static std::vector<engine::Ref<Selectable>> all;
  return all;
}

// Group changes made while this was off may have gone uncounted, so the remembered answer is
// dropped. The list is not checked for duplicates; OnDisable removes each entry for this widget.
void Selectable::OnEnable() {
  groupsKnown_ = false;
  Live().emplace_back(this);
}

// An explicit target is returned as named, whatever its state; only the vertical search filters
// out inactive or non-interactable widgets.
Selectable* Selectable::FindSelectableOnUp() const {
  if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnUp.get();
  return navigation.mode == NavigationMode::Vertical ? FindVertical(1) : nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
  if (navigation.mode == NavigationMode::Explicit) return navigation.selectOnDown.get();
  return navigation.mode == NavigationMode::Vertical ? FindVertical(-1) : nullptr;
}

namespace {
// The midpoint of two opposite corners is the centre even when the rectangle is rotated. An object
// without a RectTransform gives its position with z dropped.
Vec2 WorldCentre(const engine::GameObject& o) {
  if (const RectTransform* rt = o.GetComponent<RectTransform>()) {
    Vec2 corners[4];
    rt->GetWorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
  }
  const engine::Vec3 p = o.position();
  return {p.x, p.y};
}
}  // namespace

// The nearest interactable Selectable of the same engine whose centre lies
// that way (up: +1), weighing sideways distance less than distance along.
Selectable* Selectable::FindVertical(float direction) const {
  const Vec2 from = WorldCentre(*gameObject());
  Selectable* best = nullptr;
  float bestScore = 0;
  for (const engine::Ref<Selectable>& ref : Live()) {
    Selectable* other = ref.get();
    if (!other || other == this || !other->isActiveAndEnabled() || !other->IsInteractable() ||
        &other->gameObject()->engine() != &gameObject()->engine())
      continue;
    const Vec2 d = WorldCentre(*other->gameObject()) - from;
    // Multiplying by the direction makes distance the wanted way positive, so one test serves both
    // up and down. Widgets level with this one are skipped.
    const float along = d.y * direction;
    if (along <= 0) continue;
    // A unit sideways costs twice a unit along. From (0, 0) going up, a widget at (0, 100) scores
    // 100 and one at (40, 30) scores 30 + 80 = 110, so the first wins. On a tie the one enabled
    // earlier is kept.
    const float score = along + 2 * std::abs(d.x);
    if (!best || score < bestScore) {
      best = other;
      bestScore = score;
    }
  }
  return best;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  UiSystem::Of(gameObject()->engine()).SetSelected(gameObject());
  UpdateTint();
}

// Not gated on IsInteractable: a widget disabled in mid-press must still let go of its pressed
// state.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  UpdateTint();
}

// Clears the press, since the release may not reach a disabled widget, and prunes dead references
// from the live list along the way.
void Selectable::OnDisable() {
  pressed_ = false;
  std::erase_if(Live(), [this](const engine::Ref<Selectable>& s) { return !s || s.get() == this; });
  UpdateTint();
}

// SetInteractable and group changes do not tint by themselves; this pass is what makes them
// visible.
void Selectable::LateUpdate() { UpdateTint(); }

void Selectable::UpdateTint() {
  Graphic* g = targetGraphic.get();
  if (!g || !colorTint) return;
  // Disabled wins over pressed, so a held widget that loses interaction shows the disabled colour
  // at once.
  g->SetStateTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

const engine::FieldTable<Button>& Button::Fields() {
  static const engine::FieldTable<Button> table = engine::FieldTable<Button>()
                                                      .Inherit(Selectable::Fields())
                                                      .Event("onClick", &Button::onClick)
                                                      .Method("Press", &Button::Press);
  return table;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// Callers from code pass the same interactable test as a click does.
void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

const engine::FieldTable<Toggle>& Toggle::Fields() {
  static const engine::FieldTable<Toggle> table = engine::FieldTable<Toggle>()
                                                      .Inherit(Selectable::Fields())
                                                      .Field("graphic", &Toggle::graphic)
                                                      .Property("group", &Toggle::group, &Toggle::SetGroup)
                                                      .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
                                                      .Event("onValueChanged", &Toggle::onValueChanged)
                                                      .Method("SetIsOn", &Toggle::SetIsOn)
                                                      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
  return table;
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

// Both setters, clicks and the group end up here. With the state unchanged only the graphic is
// refreshed and no listener runs.
void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) {
    ShowGraphic();
    return;
  }
  // Stored before the group is asked, so AnyTogglesOn already sees the new state. If the only
  // toggle on is switched off in a group that forbids it, the group finds none on and the line
  // below turns this one back on; listeners then hear true.
  isOn_ = on;
  if (ToggleGroup* g = group_.get()) {
    // In a group without switch-off the last toggle on stays on.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

// Null just leaves the old group. Registering has to come before NotifyToggleOn: a toggle being
// switched off asks the group whether another is on, and would turn itself back on if this one
// were not yet listed.
void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = group;
  if (group) {
    group->RegisterToggle(this);
    if (isOn_) group->NotifyToggleOn(this, true);
  }
}

void Toggle::ShowGraphic() const {
  if (Graphic* g = graphic.get()) g->SetFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

// Registering again is harmless because the group skips duplicates. Disabling does not unregister,
// so a disabled toggle keeps its place and still counts as on.
void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

const engine::FieldTable<ToggleGroup>& ToggleGroup::Fields() {
  static const engine::FieldTable<ToggleGroup> table = engine::FieldTable<ToggleGroup>()
                                                           .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
                                                           .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff)
                                                           .Method("EnsureValidState", &ToggleGroup::EnsureValidState);
  return table;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (const auto& t : toggles_)
    if (t.get() == toggle) return;
  toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(toggles_, [toggle](const engine::Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

// Expects `toggle` to be on and registered already. Switching from A to B, B is on when A is
// turned off, so A's own check finds one on and lets A stay off. A's listeners hear false before
// B's hear true.
void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Listeners may register or unregister toggles, which would invalidate iteration over the member
  // itself.
  const auto copy = toggles_;
  for (const auto& t : copy) {
    Toggle* other = t.get();
    if (!other || other == toggle || !other->isOn()) continue;
    // Through the group-less path: turning it off must not re-enter here.
    if (notify)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const engine::Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

// Lifts allowSwitchOff for the duration, since otherwise the last toggle would turn itself back
// on. Afterwards none is on, even in a group that forbids switching off, until a toggle is set or
// EnsureValidState runs.
void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool old = allowSwitchOff;
  allowSwitchOff = true;
  const auto copy = toggles_;
  for (const auto& t : copy)
    if (Toggle* toggle = t.get()) {
      if (notify)
        toggle->SetIsOn(false);
      else
        toggle->SetIsOnWithoutNotify(false);
    }
  allowSwitchOff = old;
}

// With none on, the first registered toggle is turned on. With several on, the earliest registered
// stays and the rest go off; because it is still on, they are not turned back.
void ToggleGroup::EnsureValidState() {
  std::erase_if(toggles_, [](const engine::Ref<Toggle>& t) { return !t; });
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
  const auto on = ActiveToggles();
  for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

// The limits and wholeNumbers are properties so that writing them fits the value again. The
// direction is a plain field: a new one shows at the next UpdateVisuals.
const engine::FieldTable<Slider>& Slider::Fields() {
  static const engine::FieldTable<Slider> table =
      engine::FieldTable<Slider>()
          .Inherit(Selectable::Fields())
          .Field("fillRect", &Slider::fillRect)
          .Field("handleRect", &Slider::handleRect)
          .Field("direction", &Slider::direction, &SliderDirectionNames())
          .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
          .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
          .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
          .Property("value", &Slider::value, &Slider::SetValue)
          .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue)
          .Event("onValueChanged", &Slider::onValueChanged)
          .Method("SetValue", &Slider::SetValue)
          .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  return table;
}

// NaN becomes the minimum, because std::clamp would let it through. The limits are sorted first,
// since std::clamp needs low <= high and a slider may have them swapped.
float Slider::Clamp(float v) const {
  if (std::isnan(v)) v = minValue_;
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  if (v == value_) {
    // Still needed with an equal value: a changed limit moves the fill even when the value stays.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

// Equal limits give 0 rather than a division by zero. Swapped limits work too: minimum 10, maximum
// 0 and value 4 give -6 / -10 = 0.6.
float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// Anchors are fractions of the parent. At 0.3 the fill spans 0 to 0.3 and the handle sits at 0.3;
// reversed, the fill spans 0.7 to 1 and the handle sits at 0.7. The other axis keeps its anchors.
void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int a = axis();
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
    SetAxis(lo, a, reversed() ? 1 - n : 0);
    SetAxis(hi, a, reversed() ? 1 : n);
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    SetAxis(lo, a, reversed() ? 1 - n : n);
    SetAxis(hi, a, reversed() ? 1 - n : n);
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

// Measures along the parent of the handle, or of the fill when there is no handle parent. With
// neither, the pointer sets nothing.
void Slider::UpdateDrag(const PointerEventData& data) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) return;
  Vec2 local;
  if (!ScreenPointToLocalPoint(*area, data.position, local)) return;
  const Rect r = area->rect();
  const float size = Axis(r.size(), axis());
  if (size <= 0) return;
  // With the area starting at -100 and 200 long, a local 50 gives 150 / 200 = 0.75, or 0.25 when
  // reversed. Points beyond the ends are clamped by SetNormalizedValue.
  float n = (Axis(local, axis()) - Axis(r.min(), axis())) / size;
  if (reversed()) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  // The base call does not report whether it took the press, so the test is repeated. The value
  // jumps to the pressed point without waiting for a drag.
  if (IsInteractable()) UpdateDrag(data);
}

// Lets the handle follow small movements instead of waiting for the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) UpdateDrag(data);
}

}  // namespace ui
