#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"

namespace engine {

// Where the game's fixed frame sits in a window of any size: scaled by one
// factor so nothing stretches, centred, with bars on the sides left over.
// Positions are in pixels from the top-left, as the window reports them.
struct FrameFit {
  Vec2Int frame;  // the frame's own size
  Rect area;      // the frame's place in the window

  static FrameFit Of(Vec2Int frame, Vec2Int window);

  float scale() const { return frame.x > 0 ? area.width / static_cast<float>(frame.x) : 1.0f; }
  bool Contains(Vec2 window) const;
  // A window position as a frame position; a position in a bar lands on the
  // nearest edge of the frame.
  Vec2 ToFrame(Vec2 window) const;
};

// The size to open a window at: the frame scaled down, never up, to fit the
// display's usable area once `decoration` pixels of title bar are set aside.
Vec2Int WindowSizeFor(Vec2Int frame, Vec2Int usable, int decoration);

}  // namespace engine
