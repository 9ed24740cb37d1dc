#pragma once

#include <string>

#include "core/input/AbstractInputSystem.h"
#include "platform/engine/Math.h"

class GameContext;

// Picks up a draggable world object once the touch moves beyond the drag
// threshold, follows the finger with it, and puts it down on release.
class DragInputSystem final : public AbstractInputSystem {
 public:
  using Threshold = float (*)();
  DragInputSystem(Contexts& contexts, Threshold dragThresholdSqr);

 protected:
  void OnDown(InputEntity& input) override;
  void OnUpdate(InputEntity& input) override;
  void OnUp(InputEntity& input) override;

 private:
  GameContext& game_;
  Threshold dragThresholdSqr_;
  engine::Vec2 startScreenPosition_;
  std::string currentUid_;
  bool trackDragging_ = false;
  bool dragging_ = false;
};
