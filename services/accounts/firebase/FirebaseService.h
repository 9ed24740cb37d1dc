#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/services/AbstractService.h"
#include "platform/cloud/CloudClient.h"
#include "platform/engine/Delegate.h"

// The cloud platform's readiness. The dependency check starts at
// construction on a worker thread, and its announcement runs there too:
// handlers must hand main-thread work on themselves.
class FirebaseService final : public AbstractService {
 public:
  using ReadyHandler = engine::Delegate<void()>;
  using FailedHandler = engine::Delegate<void(cloud::DependencyStatus)>;

  // Without a client the check fails at once with NoCloudAddress.
  explicit FirebaseService(cloud::CloudClient* client);
  // Waits for the check to end.
  ~FirebaseService() override;

  void OnInit() override;
  void OnDestroy() override;

  bool IsFirebaseReady() const { return state_.load(std::memory_order_acquire) == State::Ready; }
  cloud::CloudClient* Client() const { return IsFirebaseReady() ? client_ : nullptr; }
  // The client before readiness too, for records that queue until it comes;
  // null without a cloud address.
  cloud::CloudClient* ConfiguredClient() const { return client_; }

  // Each handler runs exactly once: by the announcement, or at once when the
  // platform is ready already. Never when the check fails.
  void SubscribeOnReady(const ReadyHandler& handler);
  void UnsubscribeOnReady(const ReadyHandler& handler);
  // The same for a failed check, with its status, so waiting services settle.
  void SubscribeOnReadyFailed(const FailedHandler& handler);
  void UnsubscribeOnReadyFailed(const FailedHandler& handler);

 private:
  enum class State { Checking, Ready, Failed };

  void Announce(cloud::DependencyStatus status);

  cloud::CloudClient* client_;
  std::atomic<State> state_{State::Checking};
  cloud::DependencyStatus status_ = cloud::DependencyStatus::Available;
  std::mutex mutex_;
  std::vector<ReadyHandler> onReady_;
  std::vector<FailedHandler> onReadyFailed_;
  std::thread check_;
};
