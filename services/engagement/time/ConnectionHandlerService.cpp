/*
 * Turns two signals, a reachability sample taken by a looping routine and the time service's sync
 * events, into one ConnectionStatus. Both paths end in SetConnectionStatus, which announces a
 * change and completes the service's start at the first connection. OnInit connects both signals,
 * and either dependency may be null, in which case its signal is simply absent. The routine runs
 * on this object, so it is killed before the object goes.
 */
#include "services/engagement/time/ConnectionHandlerService.h"

#include <string>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "services/engagement/time/ITimeService.h"

const char* ToString(ConnectionStatus status) {
  switch (status) {
    case ConnectionStatus::NotConnected: return "NotConnected";
    case ConnectionStatus::Connecting: return "Connecting";
    case ConnectionStatus::Connected: return "Connected";
    case ConnectionStatus::ConnectedSlow: return "ConnectedSlow";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "NotConnected";
}

namespace {
constexpr const char* kConnectionLost = "[ServerConnection] Internet connection lost. No internet connection";
}  // namespace

ConnectionHandlerService::ConnectionHandlerService(ITimeService* time, IMonoService* mono, bool needsInternetConnection)
    : timeService(time), monoService(mono), isTimeServiceNeedsInternetConnection(needsInternetConnection) {}

void ConnectionHandlerService::OnInit() {
  // Initialised only at the first connection (SetConnectionStatus).
  if (timeService != nullptr) {
    timeService->AddTimeStatusChangedListener({this, &ConnectionHandlerService::OnTimeServiceSync});
    listening = true;
  }
  if (monoService != nullptr) loop = monoService->AttachRoutine(CheckReachability());
}

ConnectionHandlerService::~ConnectionHandlerService() {
  // OnDestroy clears the handle, so this kills the routine only when the service goes without
  // OnDestroy having run.
  if (monoService != nullptr && loop) monoService->KillRoutine(loop);
}

void ConnectionHandlerService::OnDestroy() {
  // The flag keeps a repeated call from unsubscribing twice, and a time service that was destroyed
  // earlier is left alone.
  if (listening && timeService != nullptr && timeService->GetStatus() != ServiceStatus::DESTROYED)
    timeService->RemoveTimeStatusChangedListener({this, &ConnectionHandlerService::OnTimeServiceSync});
  listening = false;
  if (monoService != nullptr && loop) monoService->KillRoutine(loop);
  loop = {};
  Status = ServiceStatus::DESTROYED;
}

engine::Routine ConnectionHandlerService::CheckReachability() {
  while (Status != ServiceStatus::DESTROYED) {
    // Sampled before the wait and acted on after it. A network lost just before a sample at 0 s
    // marks a Connected service slow at 2 s; the next sample, taken at once, drops it at 4 s.
    const bool reachable = IsReachable();
    co_await engine::WaitForSecondsRealtime{INTERNET_CHECK_TIME_OUT};
    // The service may have been destroyed during the wait, and a stale sample must not change its
    // status.
    if (Status == ServiceStatus::DESTROYED) break;
    if (reachable)
      OnInternetConnection();
    else
      OnNoInternetConnection();
  }
}

bool ConnectionHandlerService::IsReachable() const {
  // Without the need for a network every sample counts as reachable, so the loop then follows time
  // sync alone.
  return !isTimeServiceNeedsInternetConnection ||
         engine::Engine::Current().application().internetReachability != engine::NetworkReachability::NotReachable;
}

void ConnectionHandlerService::OnNoInternetConnection() {
  switch (connectionStatus) {
    case ConnectionStatus::ConnectedSlow:
      Dbg::Log(kConnectionLost);
      SetConnectionStatus(ConnectionStatus::NotConnected);
      if (timeService != nullptr) timeService->Reset();
      break;
    case ConnectionStatus::Connected:
      Dbg::Log("[ServerConnection] Connection anomaly detected switching to slow connection");
      SetConnectionStatus(ConnectionStatus::ConnectedSlow);
      break;
    case ConnectionStatus::NotConnected:
    case ConnectionStatus::Connecting: break;
  }
}

void ConnectionHandlerService::OnInternetConnection() {
  const bool synced = timeService != nullptr && timeService->IsTimeSynced();
  switch (connectionStatus) {
    case ConnectionStatus::Connected:
    case ConnectionStatus::ConnectedSlow:
      // Reachability alone does not keep a connection: once time sync is lost, the status goes
      // straight to NotConnected without the slow step.
      if (synced) return;
      Dbg::Log(kConnectionLost);
      SetConnectionStatus(ConnectionStatus::NotConnected);
      break;
    case ConnectionStatus::NotConnected:
    case ConnectionStatus::Connecting:
      if (synced) {
        Dbg::Log("[ServerConnection] Connected to server");
        SetConnectionStatus(ConnectionStatus::Connected);
      } else {
        Dbg::Log("[ServerConnection] Internet connection detected. Connecting to the server. Time request send");
        SetConnectionStatus(ConnectionStatus::Connecting);
      }
      break;
  }
}

void ConnectionHandlerService::OnTimeServiceSync(TimeStatus status) {
  if (status == TimeStatus::Synced) {
    // From NotConnected or Connecting this call changes nothing, and the next one moves to
    // Connected if IsTimeSynced agrees.
    OnNoInternetConnection();
    OnInternetConnection();
  } else {
    SetConnectionStatus(ConnectionStatus::NotConnected);
  }
}

void ConnectionHandlerService::SetConnectionStatus(ConnectionStatus status) {
  if (status == connectionStatus) return;
  Dbg::Log(std::string("[ServerConnection] Connection status changed to ") + ToString(status));
  // Stored before the event is raised, so a listener that asks GetConnectionStatus reads the new
  // value.
  connectionStatus = status;
  OnConnectionStatusChanged.Raise(status);
  // Checking for INITIALIZING lets only the first connection finish the start; a later reconnect
  // or a destroyed service keeps its Status.
  if (status == ConnectionStatus::Connected && Status == ServiceStatus::INITIALIZING)
    Status = ServiceStatus::INITIALIZED;
}
