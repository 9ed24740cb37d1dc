#pragma once

#include <functional>

using TransitionCallback = std::function<void()>;

// An animation that a frame's transition controller starts on appear and
// disappear. A cancelled transition never calls its completion.
class ITransition {
 public:
  virtual ~ITransition() = default;
  // True: the controller leaves it out unless code registers it.
  virtual bool ManualRegistration() const = 0;
  virtual void OnRegistered() = 0;
  virtual void AnimateAppear(TransitionCallback onComplete) = 0;
  virtual void AnimateDisappear(TransitionCallback onComplete) = 0;
  virtual void CancelTransition() = 0;
  virtual void OnUnregistered() = 0;
};
