#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/LaterTurn.h"

namespace signin {

// The social network's SDK as this build has it: it initialises on a later
// turn, counts app activations and keeps the advertiser-tracking switch. It
// sends nothing and no user is ever logged in.
class SocialSdk {
 public:
  // `post` hands work to a later turn; by default the end of the frame.
  explicit SocialSdk(engine::Post post = {});
  ~SocialSdk();
  SocialSdk(const SocialSdk&) = delete;
  SocialSdk& operator=(const SocialSdk&) = delete;

  bool IsInitialized() const { return state_->initialized; }
  // Completes on a later turn and then calls `onInitialized`; called again
  // while pending, it only adds its callback.
  void Init(std::function<void()> onInitialized);
  void ActivateApp() { ++state_->activations; }
  void SetAdvertiserTrackingEnabled(bool enabled) { state_->advertiserTracking = enabled; }
  bool IsLoggedIn() const { return false; }

  int activations() const { return state_->activations; }
  bool advertiserTracking() const { return state_->advertiserTracking; }

 private:
  // Shared with the pending completion, which an SDK destroyed first skips.
  struct State {
    bool initialized = false;
    bool pending = false;
    bool advertiserTracking = false;
    int activations = 0;
    std::vector<std::function<void()>> callbacks;
  };
  engine::Post post_;
  std::shared_ptr<State> state_;
};

}  // namespace signin
