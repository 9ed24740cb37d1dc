/*
 * Asks the server for the time, then lets each frame advance the stored clock. SyncServerTime
 * raises the success or failure event, and this module's own handlers for them set the clock or
 * schedule a retry. ScheduleSync, AttachSync and SyncAfter carry a retry over to the main thread
 * and through its delay. The mutex is not recursive, so it is released before events are raised,
 * the bridge is called or another locking method is entered.
 */
#include "backend/modules/time/TimeModule.h"

#include <ctime>
#include <exception>
#include <string>
#include <utility>

#include "backend/core/BackendErrors.h"
#include "framework/services/IMonoService.h"
#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fault.h"

namespace backend {
namespace {

const char* StatusName(TimeStatus status) {
  switch (status) {
    case TimeStatus::NotSynced: return "NotSynced";
    case TimeStatus::Syncing: return "Syncing";
    case TimeStatus::Synced: return "Synced";
  }
  // Reached only by a value outside the enum.
  return "Unknown";
}

// Without an engine no thread counts as the main one.
bool OnMainThread() { return engine::Engine::HasCurrent() && engine::Engine::Current().IsMainThread(); }

// No engine reads as no network, so no request is sent.
bool InternetReachable() {
  return engine::Engine::HasCurrent() &&
         engine::Engine::Current().application().internetReachability != engine::NetworkReachability::NotReachable;
}

// The same instant on the device's clock face.
DateTime ToLocal(DateTime utc) {
  // tm_gmtoff is the zone's offset at that very instant, daylight saving included: with 7200,
  // 12:00 UTC becomes 14:00. The offset is added to the original value, so its fraction of a
  // second survives. localtime_r fills a local buffer, as this runs on whichever thread the reply
  // lands.
  const std::time_t whole = static_cast<std::time_t>(utc.ToUnixSeconds());
  std::tm local{};
  localtime_r(&whole, &local);
  return utc.AddSeconds(static_cast<double>(local.tm_gmtoff));
}

}  // namespace

TimeModule::TimeModule(IMonoService* monoService) { MonoService = monoService; }

// A module let go without Destroy leaves no listener or routine behind on
// the bridge (main thread).
TimeModule::~TimeModule() {
  if (!MonoService || !OnMainThread()) return;
  MonoService->RemovePauseListener(IMonoService::BoolAction(this, &TimeModule::OnPause));
  MonoService->RemoveUpdateListener(engine::Action(this, &TimeModule::OnUpdate));
  KillPendingSync();
}

// Holds the default value before the first reply, and stands still while the status is not Synced.
DateTime TimeModule::Now() const {
  std::lock_guard lock(mutex_);
  return serverNow;
}

DateTime TimeModule::UtcNow() const {
  std::lock_guard lock(mutex_);
  return serverUtcNow;
}

float TimeModule::DeltaTime() const {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().time().deltaTime : 0.0f;
}

TimeStatus TimeModule::GetStatus() const {
  std::lock_guard lock(mutex_);
  return status;
}

bool TimeModule::HasPendingSync() const {
  std::lock_guard lock(mutex_);
  return syncPending;
}

async::Task<void> TimeModule::OnInitialized() {
  // The handlers must be in place before the first synchronisation starts below, or its result
  // would go unheard.
  OnGetCurrentTimeSuccess.Subscribe(Event<int64_t>::Handler(this, &TimeModule::HandleSuccess));
  OnGetCurrentTimeFailed.Subscribe(Event<>::Handler(this, &TimeModule::HandleFailure));
  // The bridge's lists are main-thread only; the second Init comes from the
  // client's thread, where both are registered already.
  if (MonoService && OnMainThread()) {
    MonoService->AddPauseListener(IMonoService::BoolAction(this, &TimeModule::OnPause));
    MonoService->AddUpdateListener(engine::Action(this, &TimeModule::OnUpdate));
  } else if (MonoService && ThreadDispatcher) {
    ThreadDispatcher->Enqueue([this, mono = MonoService, alive = std::weak_ptr<int>(alive_)] {
      if (alive.expired()) return;
      mono->AddPauseListener(IMonoService::BoolAction(this, &TimeModule::OnPause));
      mono->AddUpdateListener(engine::Action(this, &TimeModule::OnUpdate));
    });
  }
  // Detached, so initialisation does not wait for the server's answer.
  SyncServerTime().Detach("server time synchronisation");
  co_return;
}

async::Task<void> TimeModule::OnDestroyed() {
  OnGetCurrentTimeSuccess.Unsubscribe(Event<int64_t>::Handler(this, &TimeModule::HandleSuccess));
  OnGetCurrentTimeFailed.Unsubscribe(Event<>::Handler(this, &TimeModule::HandleFailure));
  if (MonoService && OnMainThread()) {
    MonoService->RemovePauseListener(IMonoService::BoolAction(this, &TimeModule::OnPause));
    MonoService->RemoveUpdateListener(engine::Action(this, &TimeModule::OnUpdate));
    KillPendingSync();
  }
  co_return;
}

async::Task<void> TimeModule::SyncServerTime() {
  const gs::SessionPtr session = GetSession();
  // No request goes out without a network and a session whose two expiry checks pass. The status
  // is left alone and the check repeats every 2 s until they hold.
  if (!InternetReachable() || !session || session->IsExpired() || session->IsRefreshExpired()) {
    Dbg::LogAsync("[ServerConnection] Can not request new server time ...");
    ScheduleSync(RequestTimeOut);
    co_return;
  }
  Dbg::LogAsync("[ServerConnection] Request new server time ...", LogColor);
  SetStatus(TimeStatus::Syncing);
  std::exception_ptr failure;
  bool backendFailure = false;
  try {
    const int64_t nanoseconds = co_await SendRpc<int64_t>(RpcId::GetCurrentTime(), true);
    OnGetCurrentTimeSuccess.Raise(nanoseconds);
    co_return;
  } catch (const backend_base::BackendException&) {
    failure = std::current_exception();
    backendFailure = true;
  } catch (...) {
    failure = std::current_exception();
  }
  Dbg::LogAsync("[ServerConnection] " + engine::DescribeFault(failure));
  // Raised for every kind of failure, so HandleFailure always gets to schedule the retry. A
  // BackendException ends here; others are rethrown to the detached task.
  OnGetCurrentTimeFailed.Raise();
  if (!backendFailure) std::rethrow_exception(failure);
}

void TimeModule::HandleSuccess(int64_t nanoseconds) {
  // Whole seconds: the milliseconds are dropped, so the clock starts on a
  // second (floor also before 1970).
  const int64_t ms = nanoseconds / 1000000 - (nanoseconds % 1000000 < 0 ? 1 : 0);
  const int64_t seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
  const DateTime utc = DateTime::FromUnixMilliseconds(seconds * 1000);
  const DateTime local = ToLocal(utc);
  {
    std::lock_guard lock(mutex_);
    serverUtcNow = utc;
    serverNow = local;
  }
  Dbg::LogAsync("[ServerConnection] Received Server Time. Utc Time:" + utc.ToIsoString() +
                    " || Current time:" + local.ToIsoString(),
                LogColor);
  // Comes after both clocks are written, so listeners told of Synced read the new time.
  SetStatus(TimeStatus::Synced);
}

void TimeModule::HandleFailure() {
  Dbg::LogAsync("[ServerConnection] Failed to get current time. Requesting server time", LogColor);
  SetStatus(TimeStatus::NotSynced);
  ScheduleSync(RequestTimeOut);
}

void TimeModule::SetStatus(TimeStatus value) {
  {
    std::lock_guard lock(mutex_);
    // An unchanged status raises nothing, so each event marks a real change.
    if (status == value) return;
    status = value;
  }
  Dbg::LogAsync(std::string("[ServerConnection] Server time status changed to ") + StatusName(value), LogColor);
  OnTimeStatusChanged.Raise(value);
}

void TimeModule::OnUpdate() {
  const float delta = DeltaTime();
  std::lock_guard lock(mutex_);
  if (status != TimeStatus::Synced) return;
  // Both clocks move by the same step, so their offset stays that of the last reply; a change of
  // time zone shows only after the next one.
  serverNow = serverNow.AddSeconds(delta);
  serverUtcNow = serverUtcNow.AddSeconds(delta);
}

void TimeModule::OnPause(bool paused) {
  if (paused) {
    Dbg::Log("[ServerConnection] Application went background time is not synced", LogColor);
    SetStatus(TimeStatus::NotSynced);
    // Stops a waiting retry only. A request already sent can still be answered, which is how the
    // status may be Synced on return.
    KillPendingSync();
    return;
  }
  if (GetStatus() == TimeStatus::Synced) return;
  Dbg::Log("[ServerConnection] Application came from background. Requesting new server time", LogColor);
  Reset();
}

void TimeModule::Reset() {
  {
    std::lock_guard lock(mutex_);
    status = TimeStatus::NotSynced;
  }
  // A retry already pending is kept with its own delay, and this call then adds nothing.
  ScheduleSync(0);
}

void TimeModule::ScheduleSync(float delay) {
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    if (syncPending) return;
    syncPending = true;
    // The number identifies this retry. If it is 1, a kill raises it to 2 and the next schedule to
    // 3, so work still carrying 1 stops by itself.
    generation = ++syncGeneration;
  }
  if (OnMainThread()) {
    AttachSync(delay, generation);
  } else if (ThreadDispatcher) {
    ThreadDispatcher->Enqueue([this, delay, generation, alive = std::weak_ptr<int>(alive_)] {
      if (!alive.expired()) AttachSync(delay, generation);
    });
  } else {
    std::lock_guard lock(mutex_);
    // Nothing can run the retry, so the flag is cleared; left set, it would block all later ones.
    syncPending = false;
  }
}

void TimeModule::AttachSync(float delay, uint64_t generation) {
  {
    // Killed or destroyed before the main thread came to it.
    std::lock_guard lock(mutex_);
    if (!syncPending || generation != syncGeneration) return;
  }
  if (!MonoService) {
    std::lock_guard lock(mutex_);
    syncPending = false;
    return;
  }
  const engine::RoutineHandle handle = MonoService->AttachRoutine(SyncAfter(delay, generation));
  std::lock_guard lock(mutex_);
  // A kill may have come while the routine was being attached. The handle is then not stored, and
  // the routine ends at its own generation check.
  if (syncPending && generation == syncGeneration) syncServerCoroutine = handle;
}

engine::Routine TimeModule::SyncAfter(float delay, uint64_t generation) {
  if (delay > 0)
    co_await engine::WaitForSeconds{delay};
  else
    co_await engine::NextFrame{};
  {
    std::lock_guard lock(mutex_);
    if (generation != syncGeneration) co_return;
    // Must be cleared before the synchronisation starts: if that fails, ScheduleSync would find a
    // retry still pending and the chain would end.
    syncPending = false;
    syncServerCoroutine = {};
  }
  SyncServerTime().Detach("server time synchronisation");
}

void TimeModule::KillPendingSync() {
  engine::RoutineHandle handle{};
  {
    std::lock_guard lock(mutex_);
    if (!syncPending) return;
    syncPending = false;
    // Also stops a retry that is still queued for the main thread and has no handle yet.
    ++syncGeneration;
    handle = syncServerCoroutine;
    syncServerCoroutine = {};
  }
  if (handle && MonoService) MonoService->KillRoutine(handle);
}

}  // namespace backend
