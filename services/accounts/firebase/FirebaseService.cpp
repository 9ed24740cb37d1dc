/*
 * Checks on a thread of its own whether the cloud can be used and tells the subscribers once. The
 * state leaves Checking a single time, for Ready or Failed, and the mutex guards that change
 * together with both handler lists. Handlers that wait run on the checking thread; one that
 * subscribes after the outcome runs at once on its caller's thread.
 */
#include "services/accounts/firebase/FirebaseService.h"

#include <algorithm>

#include "framework/utils/Dbg.h"

FirebaseService::FirebaseService(cloud::CloudClient* client) : client_(client) {
  check_ = std::thread([this] {
    Announce(client_ != nullptr ? client_->CheckDependencies() : cloud::DependencyStatus::NoCloudAddress);
  });
}

FirebaseService::~FirebaseService() {
  // Waits for the check and the handlers it calls, since they use this object; destroying a
  // joinable std::thread would end the program.
  if (check_.joinable()) check_.join();
}

// Does not wait for the check, whose outcome arrives only through the handlers.
void FirebaseService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void FirebaseService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void FirebaseService::Announce(cloud::DependencyStatus status) {
  std::vector<ReadyHandler> ready;
  std::vector<FailedHandler> failed;
  {
    // Marking and taking the list are one step, so a handler subscribing
    // meanwhile is called by exactly one side.
    std::lock_guard lock(mutex_);
    // A second announcement changes nothing and calls nobody.
    if (state_.load(std::memory_order_relaxed) != State::Checking) return;
    status_ = status;
    if (status == cloud::DependencyStatus::Available) {
      state_.store(State::Ready, std::memory_order_release);
      // Taking the list out lets the handlers run after the lock is released, so they can
      // subscribe or unsubscribe without a deadlock. The other list is dropped because its outcome
      // can no longer come.
      ready.swap(onReady_);
      onReadyFailed_.clear();
    } else {
      state_.store(State::Failed, std::memory_order_release);
      failed.swap(onReadyFailed_);
      onReady_.clear();
    }
  }
  if (status != cloud::DependencyStatus::Available) {
    const std::string line = std::string("Could not resolve all Firebase dependencies: ") + cloud::ToString(status);
    // A run given no cloud at all is the ordinary offline game, not a fault.
    if (client_ == nullptr) {
      Dbg::LogWarningAsync(line);
    } else {
      Dbg::LogErrorAsync(line);
    }
    for (const FailedHandler& handler : failed) handler(status);
    return;
  }
  Dbg::LogAsync("Firebase is ready to use");
  for (const ReadyHandler& handler : ready) handler();
}

void FirebaseService::SubscribeOnReady(const ReadyHandler& handler) {
  {
    std::lock_guard lock(mutex_);
    const State state = state_.load(std::memory_order_relaxed);
    // After a failure the handler is neither kept nor called.
    if (state == State::Failed) return;
    if (state == State::Checking) {
      onReady_.push_back(handler);
      return;
    }
  }
  handler();
}

void FirebaseService::UnsubscribeOnReady(const ReadyHandler& handler) {
  std::lock_guard lock(mutex_);
  const auto found = std::find(onReady_.begin(), onReady_.end(), handler);
  // Removes one entry, so a handler subscribed twice stays once.
  if (found != onReady_.end()) onReady_.erase(found);
}

void FirebaseService::SubscribeOnReadyFailed(const FailedHandler& handler) {
  cloud::DependencyStatus status;
  {
    std::lock_guard lock(mutex_);
    const State state = state_.load(std::memory_order_relaxed);
    if (state == State::Ready) return;
    if (state == State::Checking) {
      onReadyFailed_.push_back(handler);
      return;
    }
    // Copied under the lock, because the handler runs after its release.
    status = status_;
  }
  handler(status);
}

void FirebaseService::UnsubscribeOnReadyFailed(const FailedHandler& handler) {
  std::lock_guard lock(mutex_);
  const auto found = std::find(onReadyFailed_.begin(), onReadyFailed_.end(), handler);
  if (found != onReadyFailed_.end()) onReadyFailed_.erase(found);
}
