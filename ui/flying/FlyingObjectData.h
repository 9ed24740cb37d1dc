#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

  // Makes a record whose flight has ended ready for another, as a new one
  // with the same path, keeping the room of its texts. A field added above
  // goes back to its first value here too.
  virtual void Reuse();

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

// The records of flights that come again and again, a harvest's icons among
// them: a record whose flight has ended and that nobody else holds is made
// ready and handed out again, so a flight like the last allocates nothing.
template <class T>
class ReusedFlightRecords {
 public:
  std::shared_ptr<T> Take(std::string_view path) {
    for (const std::shared_ptr<T>& record : records_) {
      if (record.use_count() == 1 && record->assetPath == path) {
        record->Reuse();
        return record;
      }
    }
    auto made = std::make_shared<T>(std::string(path));
    if (records_.size() < kKept) {
      records_.reserve(kKept);
      records_.push_back(made);
    }
    return made;
  }

 private:
  static constexpr std::size_t kKept = 32;  // more flights at once than this are made afresh
  std::vector<std::shared_ptr<T>> records_;
};
