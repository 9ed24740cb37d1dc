#pragma once

#include <string>

#include "core/input/AbstractInputSystem.h"
#include "platform/engine/Math.h"

class GameContext;

// Flags a tapped world object for one frame, and a double tap when the same
// object is tapped again within 0.3 s of game time. A tap is a touch lifted
// within 0.5 s (unscaled) that moved less than the drag threshold.
class TapInputSystem final : public AbstractInputSystem {
 public:
  using Threshold = float (*)();
  // `dragThresholdSqr`: the squared drag distance in pixels, read per touch.
  TapInputSystem(Contexts& contexts, Threshold dragThresholdSqr);

 protected:
  void OnDown(InputEntity& input) override;
  void OnUpdate(InputEntity& input) override;
  void OnUp(InputEntity& input) override;
  void OnExecute() override;

 private:
  void EndTouch();

  GameContext& game_;
  Threshold dragThresholdSqr_;
  engine::Vec2 startScreenPosition_;
  std::string currentUid_;
  bool trackDragging_ = false;
  double downTime_ = 0;
  std::string previousUid_;
  float doubleTapTimer_ = 0;
};
