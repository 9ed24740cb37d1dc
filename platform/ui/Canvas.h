#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FieldTable.h"
#include "platform/ui/Setting.h"
#include "platform/ui/UiMath.h"

namespace ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
const engine::EnumInfo& RenderModeNames();

// Named sorting layers, lowest first. Unknown names sort as "Default".
namespace SortingLayers {
void Define(std::vector<std::string> names);
const std::vector<std::string>& names();
int IndexOf(const std::string& name);
}  // namespace SortingLayers

// Where a UI is drawn. A root canvas covers the screen (overlay) or its
// camera's view (camera mode) and is the one place where canvas units meet
// screen pixels: its scene object is placed so that the scene objects'
// world is screen pixels (overlay) or the camera's world (camera mode).
// A nested canvas only sorts: with `overrideSorting` its subtree is drawn
// (and hit) in its own place among all canvases, by sorting layer and order.
class Canvas final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(Canvas)
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  engine::Ref<engine::Camera> worldCamera;  // camera mode; without one, as overlay
  float planeDistance = 100;
  // A root canvas's sorting is read at every refresh; a nested one's is
  // built into its parent's draw list, so a change there marks.
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { SetSorting(sortingLayerName_, std::move(name)); }
  int32_t sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int32_t order) { SetSorting(sortingOrder_, order); }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { SetSorting(overrideSorting_, on); }
  // Scaling of a root canvas: with a reference resolution, the scale that
  // fits it, matched between width (0) and height (1); else scaleFactor.
  Vec2 referenceResolution;
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform* rectTransform() const;
  // The scale from canvas units to pixels (root canvases, once placed).
  float effectiveScale() const { return effectiveScale_; }
  // Screen pixels to the root canvas's own space (origin at its centre) and back.
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;
  // From the scene objects' world to screen pixels, and from the canvas's
  // own space to screen pixels (as last placed).
  Affine WorldToScreen() const;
  const Affine& rootToScreen() const { return rootToScreen_; }
  engine::Camera* eventCamera() const { return camera(); }

  // Sizes and places a root canvas for a target of width x height pixels.
  void Place(int width, int height);
  // Off-screen canvases (previews) are left out of the screen.
  bool offscreen = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Camera* camera() const;
  template <class T, class V>
  void SetSorting(T& setting, V&& value) {
    if (setting == value) return;
    setting = std::forward<V>(value);
    if (gameObject() && !isRootCanvas()) MarkChanged(*this);
  }
  std::string sortingLayerName_ = "Default";
  int32_t sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float effectiveScale_ = 1;
  Affine rootToScreen_;
};

// Fades a subtree and gates its input.
class CanvasGroup final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(CanvasGroup)
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  // Read when a pointer event is sent, not built into the draw list.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { SetSetting(*this, blocksRaycasts_, on); }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);
  // Counts the changes that may turn whether the groups above a button let
  // it be pressed: a flag above, a group switched on or off. Buttons keep
  // their answer until it moves.
  static uint64_t interactionChanges();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  float alpha_ = 1;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// A canvas takes pointer input only with one of these on its object.
class GraphicRaycaster final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(GraphicRaycaster)
};

// The screen's area not covered by notches and rounded corners, in pixels
// from the bottom-left; the whole screen unless set.
namespace Screen {
Rect safeArea();
void SetSafeArea(std::optional<Rect> area);
int width();
int height();
}  // namespace Screen

// A screen point in a rectangle's local space (through its root canvas);
// false when the rectangle is on no canvas.
bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local);

// Whether every canvas group above (up to one that ignores its parents)
// allows interaction.
bool GroupsAllowInteraction(const engine::GameObject& object);

}  // namespace ui
