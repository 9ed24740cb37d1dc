#pragma once

#include <cstdint>

#include "platform/ui/UiMath.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace ui {

class Canvas;
class Graphic;

// One element under a screen point.
struct RaycastResult {
  engine::GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  Vec2 screenPosition;
  int depth = 0;  // place in the draw order; higher is nearer
};

// A pointer (a finger, or the mouse as finger 0) as the handlers see it.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  engine::GameObject* pointerPress = nullptr;     // what took the press
  engine::GameObject* rawPointerPress = nullptr;  // what was hit
  engine::GameObject* pointerClick = nullptr;     // what a release here would click
  engine::GameObject* pointerDrag = nullptr;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;
};

// Handlers a component implements to hear of pointers; the event goes to
// every such component of the receiving object.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
// The pointer came onto the object, pressed or sliding (a finger dragged
// across several objects enters each in turn).
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
// The pointer left the object it last entered: it slid off, or it was lifted.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

// Asked before an element takes a pointer at a screen point; on the
// element's object or above it, up to its canvas. The camera is the
// canvas's in camera mode, else null.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vec2 screenPoint, const engine::Camera* eventCamera) const = 0;
};

}  // namespace ui
