#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace ui {
struct Finger;
class TouchInput;
}  // namespace ui

// Turns the touch package's finger events into input entities, one per
// event, for the input systems of the frame. It follows one finger at a
// time: a second finger ends the touch where that finger is.
class InputController final : public engine::Behaviour {
 public:
  // The finger being followed, if any.
  std::optional<int> currentFinger() const { return currentFinger_; }
  // The touches begun in this process so far, over the world or the UI:
  // whether the player has done anything since a given moment.
  static int64_t TouchesBegun() { return touchesBegun_; }

  void OnFingerDown(const ui::Finger& finger);
  void OnFingerUpdate(const ui::Finger& finger);
  void OnFingerUp(const ui::Finger& finger);
  void OnGesture(const std::vector<const ui::Finger*>& fingers);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ui::TouchInput& touch() const;

  std::optional<int> currentFinger_;
  static inline int64_t touchesBegun_ = 0;
};
