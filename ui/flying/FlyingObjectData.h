#pragma once

#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
}

// One flying object, shared by the creator, the module, the event handlers
// and the running flight. Kinds derive their own records from it.
class FlyingObjectData {
 public:
  FlyingObjectData() = default;
  explicit FlyingObjectData(std::string path) : assetPath(std::move(path)) {}
  virtual ~FlyingObjectData() = default;
  FlyingObjectData(const FlyingObjectData&) = delete;
  FlyingObjectData& operator=(const FlyingObjectData&) = delete;

  std::string assetPath;
  engine::Vec2 StartCanvasPosition;
  engine::Vec2 EndCanvasPosition;
  engine::Vec3 startViewportPosition;
  engine::Vec3 endViewportPosition;
  std::string startId;
  std::string targetId;
  bool isReached = false;
  bool isDestroyed = false;
  engine::Ref<engine::GameObject> gameObject;
  std::function<void()> onReached;
  std::string layer = "Default";
  float xPercent = 0;
  bool isXPercentReached = false;
  std::function<void()> onXPercentReached;

  // Canvas points have their origin at the rectangle's centre; z is dropped.
  void UpdateCanvasPositions(const engine::Rect& canvas);
  static engine::Vec2 ViewportToCanvasPoint(const engine::Rect& canvas, engine::Vec3 viewport);

 private:
  friend class FlyingObjectModule;
  bool resumed = false;
  // The target whose place the end follows: `targetId` or its stand-in.
  std::string endTargetId;
  engine::RoutineHandle routine;
};
