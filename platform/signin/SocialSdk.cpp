#include "platform/signin/SocialSdk.h"

#include <utility>

namespace signin {

SocialSdk::SocialSdk(engine::Post post) : post_(std::move(post)), state_(std::make_shared<State>()) {}

SocialSdk::~SocialSdk() = default;

void SocialSdk::Init(std::function<void()> onInitialized) {
  if (onInitialized) state_->callbacks.push_back(std::move(onInitialized));
  if (state_->pending || state_->initialized) {
    if (state_->initialized) {
      auto callbacks = std::exchange(state_->callbacks, {});
      for (auto& callback : callbacks) callback();
    }
    return;
  }
  state_->pending = true;
  auto finish = [weak = std::weak_ptr<State>(state_)] {
    const std::shared_ptr<State> state = weak.lock();
    if (!state) return;
    state->pending = false;
    state->initialized = true;
    auto callbacks = std::exchange(state->callbacks, {});
    for (auto& callback : callbacks) callback();
  };
  if (post_)
    post_(std::move(finish));
  else
    engine::RunAtEndOfFrame(std::move(finish));
}

}  // namespace signin
