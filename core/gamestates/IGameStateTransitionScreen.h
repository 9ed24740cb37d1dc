#pragma once

#include <functional>
#include <string>

// The full-screen animation a change of state passes behind. Each call ends
// by running its completion action exactly once, at once when there is
// nothing to show.
class IGameStateTransitionScreen {
 public:
  virtual ~IGameStateTransitionScreen() = default;
  virtual void AnimateAppear(std::function<void()> onComplete, const std::string& id) = 0;
  virtual void AnimateDisappear(std::function<void()> onComplete) = 0;
};

// Finds the screen when a transition runs, so a UI scene loaded later is
// still found; an empty lookup or none found makes every transition
// zero-length.
using GameStateTransitionScreenLookup = std::function<IGameStateTransitionScreen*()>;
