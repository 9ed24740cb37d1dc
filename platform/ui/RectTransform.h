#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiMath.h"

namespace engine {
class Behaviour;
}

namespace ui {

class Canvas;
class CanvasGroup;
class Gradient;
class Graphic;
class ICanvasRaycastFilter;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class Mask;

// The rectangle of a UI element, placed in its parent's rectangle by the
// usual anchor model: the anchors are fractions of the parent's rectangle;
// the size is the anchors' span plus `sizeDelta`; the pivot (a fraction of
// the own rectangle) sits `anchoredPosition` away from the anchors' point at
// the pivot's fraction. Units are canvas units, y up.
//
// The element's local position (its scene object's) is kept at the pivot;
// moving the object directly moves its anchored position with it.
class RectTransform final : public engine::Component, public engine::Reflectable, public engine::ILayerDrawn {
  ENGINE_REFLECT(RectTransform)
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };
  ~RectTransform() override;

  // The object's RectTransform, if it has one: kept on the object, as the UI
  // asks often.
  static RectTransform* Of(const engine::GameObject& object) {
    return static_cast<RectTransform*>(object.rectComponent());
  }
  // GameObject::GetComponent reads it from the object too.
  static constexpr bool kKeptAtHand = true;

  // The UI components beside this one on its object, found once and again
  // whenever the object's set of components changes. `live` tells whether a
  // component takes part now (a behaviour must be active and enabled).
  struct Parts {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    bool raycaster = false;
    std::vector<Graphic*> graphics;
    const Mask* mask = nullptr;
    engine::Behaviour* rectMask = nullptr;
    Gradient* gradient = nullptr;
    const LayoutElement* layoutElement = nullptr;
    struct Element {
      ILayoutElement* element;
      const engine::Component* component;
      const engine::Behaviour* behaviour;
    };
    std::vector<Element> elements;
    struct Controller {
      ILayoutController* controller;
      const engine::Component* component;
      const engine::Behaviour* behaviour;
    };
    std::vector<Controller> controllers;  // self controllers first
    std::vector<const ICanvasRaycastFilter*> filters;
    std::vector<const engine::Component*> filterComponents;
  };
  const Parts& parts() const;
  static bool live(const engine::Component* component, const engine::Behaviour* behaviour);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const;
  Vec2 sizeDelta() const { return sizeDelta_; }
  // Edges relative to the anchors: bottom-left and top-right.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Stretches or places on one axis without touching the other.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The own rectangle in local space: the pivot is the origin.
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // The parent's RectTransform, if it has one.
  RectTransform* parentRect() const;
  // Where the pivot sits in the parent's space.
  Vec2 LocalPivotPosition() const;
  // Corners (bottom-left, top-left, top-right, bottom-right) in the world of
  // scene objects: screen pixels for an overlay canvas.
  void GetWorldCorners(Vec2 out[4]) const;
  void GetLocalCorners(Vec2 out[4]) const;

  // Writes the local position from the anchors (after the parent changed
  // size); the UI does it for every element before it lays out, draws or
  // hits anything.
  void Apply();
  // Apply for every element from the top of the hierarchy down to this one.
  void ApplyChain();

  // What the screen's last draw-order build took from this element's
  // subtree: the state it came in with and its items' place in its batch.
  // The UI reuses the items while nothing below changed.
  struct Drawn {
    uint64_t build = 0;
    Affine m;
    Rect parentRect;
    float alpha = 1;
    bool blocks = true;
    bool raycaster = false;
    bool clipped = false;
    bool sorts = false;  // the subtree made batches of its own: never reused
    Rect clip;
    const Canvas* canvas = nullptr;
    size_t batch = 0, begin = 0, end = 0;
  };
  mutable Drawn drawn;
  // The rect the screen's last layout left this element in; its layout
  // holds while it keeps that rect and nothing below it changed.
  mutable std::optional<Rect> laidOut;

 protected:
  bool KeptAtHand() const override { return true; }

 private:
  // A change of the own rectangle: the cached rect goes and the UI rebuilds.
  void Changed();
  void Absorb() const;
  bool drivenByCanvas() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  mutable Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100, 100};
  // The local position last written; anything else there was set from outside.
  mutable Vec2 written_{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  mutable Parts parts_;
  mutable size_t partsCount_ = 0;
  mutable uint64_t partsLast_ = 0;
  // The rect as last computed, good while the parent's size is the same.
  mutable Rect rect_;
  mutable Vec2 rectParentSize_;
  mutable bool rectValid_ = false;
  // The rect holds while no rectangle anywhere changed and no object moved
  // to another parent since: then it is returned without a walk up.
  mutable uint64_t rectEpoch_ = 0, rectReparentings_ = 0;
  mutable const RectTransform* rectParent_ = nullptr;
  inline static uint64_t epoch_ = 1;
};

}  // namespace ui
