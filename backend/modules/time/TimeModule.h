#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "backend/core/AbstractBackendModule.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Event.h"
#include "platform/engine/Routine.h"
#include "services/engagement/time/TimeStatus.h"

namespace backend {

// A clock kept in step with the game server: asked once, then advanced by
// the frame time while synced; a failure, a missing session or a return
// from the background asks again 2 s (or a frame) later, with at most one
// retry pending. Replies land on the client's thread, frames on the main
// thread: the clock and the retry are under one lock.
class TimeModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "time";
  // Seconds before a retry.
  static constexpr float RequestTimeOut = 2.0f;

  explicit TimeModule(IMonoService* monoService);
  ~TimeModule() override;

  std::string GetModuleId() override { return ModuleId; }
  using AbstractBackendModule::GetSession;

  DateTime Now() const;
  DateTime UtcNow() const;
  float DeltaTime() const;
  bool IsTimeSynced() const { return GetStatus() == TimeStatus::Synced; }
  TimeStatus GetStatus() const;
  // Not synced at once, silently; a synchronisation next frame unless a
  // retry is pending.
  void Reset();
  bool HasPendingSync() const;

  Event<TimeStatus> OnTimeStatusChanged;
  Event<int64_t> OnGetCurrentTimeSuccess;
  Event<> OnGetCurrentTimeFailed;

  async::Task<void> OnInitialized() override;
  async::Task<void> OnDestroyed() override;

  // The bridge's listeners; main thread.
  void OnUpdate();
  void OnPause(bool paused);

 private:
  async::Task<void> SyncServerTime();
  void HandleSuccess(int64_t nanoseconds);
  void HandleFailure();
  void SetStatus(TimeStatus value);
  // Unless one is pending: a synchronisation after `delay` seconds, started
  // on the main thread.
  void ScheduleSync(float delay);
  void AttachSync(float delay, uint64_t generation);
  engine::Routine SyncAfter(float delay, uint64_t generation);
  void KillPendingSync();

  mutable std::mutex mutex_;
  DateTime serverNow{};
  DateTime serverUtcNow{};
  TimeStatus status = TimeStatus::NotSynced;
  bool syncPending = false;
  uint64_t syncGeneration = 0;
  engine::RoutineHandle syncServerCoroutine{};
  // What the main thread's queue holds for the module checks this first, so
  // a module gone before the queue ran is not touched.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace backend
