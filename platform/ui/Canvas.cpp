/*
 * Sizes and places root canvases, converts points between screen pixels and canvas space, and
 * holds the sorting layer list, the group switches and the screen area. Place works out the scale,
 * writes size, position and scale to the scene object, then samples the result into one matrix.
 * ScreenToCanvas and CanvasToScreen only read that matrix, so Place must run first, and again
 * after the target size, the camera or the scaling settings change. Group setters feed a shared
 * counter that tells when an answer from GroupsAllowInteraction may be out of date.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ui {

const engine::EnumInfo& RenderModeNames() {
  static const engine::EnumInfo info{"RenderMode", {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}}};
  return info;
}

namespace SortingLayers {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default", "UI"};
  return layers;
}
}  // namespace

// Puts "Default" in front if the list lacks it, because IndexOf falls back to that entry. A list
// that names it elsewhere keeps its order: {"Back", "Default"} gives "Default" index 1, so layers
// can sort below it.
void Define(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  Layers() = std::move(names);
}

const std::vector<std::string>& names() { return Layers(); }

// With the initial list "UI" gives 1, and an unknown name gives 0, the place of "Default".
int IndexOf(const std::string& name) {
  const auto& layers = Layers();
  auto it = std::find(layers.begin(), layers.end(), name);
  if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
  return static_cast<int>(it - layers.begin());
}

}  // namespace SortingLayers

const engine::FieldTable<Canvas>& Canvas::Fields() {
  static const engine::FieldTable<Canvas> table =
      engine::FieldTable<Canvas>()
          .Field("renderMode", &Canvas::renderMode, &RenderModeNames())
          .Field("worldCamera", &Canvas::worldCamera)
          .Field("planeDistance", &Canvas::planeDistance)
          .Property("sortingLayerName", &Canvas::sortingLayerName, &Canvas::SetSortingLayerName)
          .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder)
          .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::SetOverrideSorting)
          .Field("referenceResolution", &Canvas::referenceResolution)
          .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
          .Field("scaleFactor", &Canvas::scaleFactor);
  return table;
}

void Canvas::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UiSystem::Of(gameObject()->engine()).Register(this); }

// The extension is looked up and may be null, in which case there is nothing to unregister from.
void Canvas::OnDisable() {
  if (auto* system = gameObject()->engine().FindExtension<UiSystem>()) system->Unregister(this);
}

RectTransform* Canvas::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

// The walk starts at the parent, so the canvas's own enabled state plays no part. A disabled
// canvas above does not count, so switching one off can turn a nested canvas into a root.
bool Canvas::isRootCanvas() const {
  for (engine::GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

// Each enabled canvas found on the way up replaces the last, so the outermost wins. Never null:
// without one above, it is this canvas.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (engine::GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return root;
}

// Null means "treat as overlay": the mode is overlay, the canvas is off-screen, or the camera is
// unset, disabled or inactive.
engine::Camera* Canvas::camera() const {
  if (renderMode != RenderMode::ScreenSpaceCamera || offscreen) return nullptr;
  engine::Camera* cam = worldCamera.get();
  return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

namespace {

// Recovers a mapping from the images of the origin and the two unit points. This is exact only
// when f is affine: f(x, y) = (2x + 5, 3y + 7) gives {2, 0, 0, 3, 5, 7}.
template <class F>
Affine Sampled(F&& f) {
  const Vec2 o = f(Vec2{0, 0});
  const Vec2 x = f(Vec2{1, 0}) - o;
  const Vec2 y = f(Vec2{0, 1}) - o;
  return {x.x, x.y, y.x, y.y, o.x, o.y};
}

}  // namespace

Affine Canvas::WorldToScreen() const {
  engine::Camera* cam = camera();
  if (!cam) return {};
  // The camera mapping is sampled at the canvas's own depth.
  const float z = gameObject()->position().z;
  return Sampled([&](Vec2 p) { return cam->WorldToScreenPoint({p.x, p.y, z}).xy(); });
}

// Safe to repeat: every value is computed afresh from the settings and the target size, none from
// the last placement.
void Canvas::Place(int width, int height) {
  RectTransform* rt = rectTransform();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  // At least one pixel each way, so the logarithms and divisions below stay finite.
  const float w = static_cast<float>(std::max(1, width)), h = static_cast<float>(std::max(1, height));
  float s = scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x > 0 && referenceResolution.y > 0) {
    // Blends the two ratios as logarithms, so doubling and halving weigh the same. Reference
    // 800x600 on a 1600x600 target gives 1 and 0: match 0 scales by 2, match 1 by 1, and 0.5 by
    // about 1.41.
    const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    s = std::exp2(logW + (logH - logW) * m);
  }
  effectiveScale_ = s;
  const Vec2 size{w / s, h / s};
  // The centred pivot makes the canvas origin its middle, which the position below relies on.
  // Unchanged values are not set again.
  if (rt->pivot() != Vec2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);

  engine::GameObject* o = gameObject();
  engine::Vec3 position{w / 2, h / 2, 0};
  float worldScale = s;
  float rotation = 0;
  if (engine::Camera* cam = camera()) {
    const engine::Vec3 eye = cam->gameObject()->position();
    position = {eye.x, eye.y, eye.z + planeDistance};
    // World units per canvas unit, from the heights alone: a view 10 units high over a canvas 1000
    // high gives 0.01.
    worldScale = cam->viewSize().y / size.y;
    rotation = cam->gameObject()->rotation();
  }
  o->SetPosition(position);
  o->SetRotation(rotation);
  const engine::Vec3 parentScale = o->parent() ? o->parent()->lossyScale() : engine::Vec3::One();
  // Divides out the parent's scale, so the canvas ends at worldScale whatever it sits under: 2
  // below a parent scaled 4 needs 0.5. A zero parent scale leaves the value undivided.
  auto div = [](float a, float b) { return b == 0 ? a : a / b; };
  o->SetLocalScale({div(worldScale, parentScale.x), div(worldScale, parentScale.y), 1});
  // Sampled last, since it reads the position, rotation and scale set just above. The product
  // applies canvas to world first, then world to screen.
  const Affine world = Sampled([&](Vec2 p) { return o->TransformPoint({p.x, p.y, 0}).xy(); });
  rootToScreen_ = WorldToScreen() * world;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return rootToScreen_.Inverse() * screen; }

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const { return rootToScreen_ * canvasPoint; }

const engine::FieldTable<CanvasGroup>& CanvasGroup::Fields() {
  static const engine::FieldTable<CanvasGroup> table =
      engine::FieldTable<CanvasGroup>()
          .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
          .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
          .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
          .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
  return table;
}

namespace {
// Shared by all groups. Only a difference from an earlier reading means anything, not the number
// itself.
uint64_t groupChanges = 0;
}  // namespace

uint64_t CanvasGroup::interactionChanges() { return groupChanges; }

void CanvasGroup::SetInteractable(bool on) {
  if (interactable_ != on) ++groupChanges;
  interactable_ = on;
}

// Counted because GroupsAllowInteraction ends its walk at this flag.
void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (ignoreParentGroups_ != on) ++groupChanges;
  SetSetting(*this, ignoreParentGroups_, on);
}

// A disabled group is skipped by GroupsAllowInteraction, so switching one on or off can change the
// answer with no flag touched.
void CanvasGroup::OnEnable() { ++groupChanges; }

void CanvasGroup::OnDisable() { ++groupChanges; }

// Compares after clamping, so going from 1 to 1.5 marks nothing. The object may still be null
// here.
void CanvasGroup::SetAlpha(float a) {
  const float was = alpha_;
  alpha_ = std::clamp(a, 0.0f, 1.0f);
  if (engine::GameObject* o = gameObject(); o && alpha_ != was) o->MarkChanged();
}

const engine::FieldTable<GraphicRaycaster>& GraphicRaycaster::Fields() {
  static const engine::FieldTable<GraphicRaycaster> table;
  return table;
}

namespace Screen {

namespace {
// Empty means no override, and safeArea then follows the current screen size.
std::optional<Rect>& Override() {
  static std::optional<Rect> area;
  return area;
}
}  // namespace

int width() { return engine::Engine::HasCurrent() ? engine::Engine::Current().application().screenWidth : 0; }
int height() { return engine::Engine::HasCurrent() ? engine::Engine::Current().application().screenHeight : 0; }

Rect safeArea() {
  if (Override()) return *Override();
  return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

void SetSafeArea(std::optional<Rect> area) { Override() = area; }

}  // namespace Screen

bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local) {
  Canvas* canvas = nullptr;
  for (engine::GameObject* o = rect.gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) canvas = c;
  if (!canvas) return false;
  // Must come before the scene object's transform is read below; the cast is there because
  // ApplyChain changes the rectangle.
  const_cast<RectTransform&>(rect).ApplyChain();
  const Vec2 world = canvas->WorldToScreen().Inverse() * screen;
  local = rect.gameObject()->InverseTransformPoint({world.x, world.y, 0}).xy();
  return true;
}

// Starts at the object itself. A group that blocks is tested before its ignoreParentGroups, so it
// blocks even when it ignores its parents; no groups at all means allowed.
bool GroupsAllowInteraction(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->parent()) {
    const RectTransform* rt = RectTransform::Of(*o);
    const CanvasGroup* g = rt ? rt->parts().group : o->GetComponent<CanvasGroup>();
    // The group kept in the rectangle's parts may have been destroyed since, so it is checked for
    // life before use.
    if (!g || !g->IsAlive() || !g->enabled()) continue;
    if (!g->interactable()) return false;
    if (g->ignoreParentGroups()) break;
  }
  return true;
}

}  // namespace ui
