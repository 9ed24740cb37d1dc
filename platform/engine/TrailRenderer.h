#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"

namespace engine {

// A fading line behind a moving object, on scaled time: while `emitting`, a
// point is laid at the object's world position each frame it has moved at
// least `minVertexDistance` from the last one, and each point lives `time`
// seconds. Width and colour run from the newest point (start) to the oldest
// (end). Drawn as a strip of quads in the world pass; disabled, it clears, so
// a pooled object starts without an old line.
class TrailRenderer final : public Behaviour, public Reflectable, public IUnseen, public IWorldDrawn {
  ENGINE_REFLECT(TrailRenderer)
  float time = 0.5f;
  float minVertexDistance = 0.1f;
  float startWidth = 0.2f;
  float endWidth = 0;
  Color startColor{255, 255, 255, 255};
  Color endColor{255, 255, 255, 0};
  bool emitting = true;

  // The points of the line; a wait for a trail to fade asks this.
  int32_t positionCount() const { return static_cast<int32_t>(points_.size()); }
  Vec3 GetPosition(int32_t index) const { return points_.at(static_cast<size_t>(index)).position; }
  void Clear() { points_.clear(); }
  // Off lays no points until On, and On starts a new line at the object's
  // next position: a jump made while off draws no streak, and the line
  // before it fades as usual.
  void Off() { on_ = false; }
  void On();
  bool isOn() const { return on_; }
  // Whether the point begins a line of its own, not joined to the one before.
  bool StartsLine(int32_t index) const { return points_.at(static_cast<size_t>(index)).startsLine; }

  void DrawWorld(Graphics& graphics, const WorldToPixels& toPixels) const override;

 protected:
  void OnDisable() override { Clear(); }
  void LateUpdate() override;

 private:
  struct Point {
    Vec3 position;
    float age = 0;
    bool startsLine = false;
  };
  std::vector<Point> points_;  // oldest first
  bool on_ = true;
  bool breakLine_ = false;  // the next point starts a new line
};

}  // namespace engine
