#pragma once

#include <vector>

#include "platform/engine/Event.h"
#include "platform/ui/UiMath.h"

namespace engine {
class Input;
}

namespace ui {

class UiSystem;

// A finger on the screen (the mouse is finger 0), positions in pixels from
// the bottom-left corner.
struct Finger {
  int index = 0;
  Vec2 screenPosition;
  Vec2 lastScreenPosition;  // where it was the frame before
  Vec2 startScreenPosition;
  float age = 0;      // unscaled seconds since it touched down
  bool down = false;  // touched down this frame
  bool up = false;    // lifted this frame
  bool startedOverGui = false;
  bool isOverGui = false;  // this frame
  Vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
};

// Finger events, each frame after the UI has had its pointer events: down
// for a new finger (the press event, anywhere on the screen), update for
// every finger down this frame (the new one too), up for a finger lifted,
// and the gesture with every finger down.
class TouchInput {
 public:
  explicit TouchInput(UiSystem& ui) : ui_(ui) {}

  engine::Event<const Finger&> onFingerDown;
  engine::Event<const Finger&> onFingerUpdate;
  engine::Event<const Finger&> onFingerUp;
  engine::Event<const std::vector<const Finger*>&> onGesture;

  const std::vector<Finger>& fingers() const { return fingers_; }
  // Whether a screen point lies over an element that takes pointers.
  bool PointOverGui(Vec2 screenPoint) const;

  void Process(const engine::Input& input, float unscaledDelta);

 private:
  UiSystem& ui_;
  std::vector<Finger> fingers_;
};

}  // namespace ui
