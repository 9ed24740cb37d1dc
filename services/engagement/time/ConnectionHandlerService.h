#pragma once

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "platform/engine/Routine.h"
#include "services/engagement/time/ConnectionStatus.h"
#include "services/engagement/time/TimeStatus.h"

class IMonoService;
class ITimeService;

// Follows the device's internet reachability and the time service's sync:
// one bad sample marks the connection slow, a second drops it and resets
// the time service. Initialised at the first connection.
class ConnectionHandlerService final : public AbstractService {
 public:
  static constexpr float TIME_CHECK_TIME_OUT = 2.0f;
  static constexpr float INTERNET_CHECK_TIME_OUT = 2.0f;

  ConnectionHandlerService(ITimeService* timeService, IMonoService* monoService,
                           bool isTimeServiceNeedsInternetConnection);
  ~ConnectionHandlerService() override;

  Event<ConnectionStatus> OnConnectionStatusChanged;

  void OnInit() override;
  void OnDestroy() override;

  ConnectionStatus GetConnectionStatus() const { return connectionStatus; }
  void AddConnectionStatusChangedListener(const Event<ConnectionStatus>::Handler& handler) {
    OnConnectionStatusChanged.Subscribe(handler);
  }
  void RemoveConnectionStatusChangedListener(const Event<ConnectionStatus>::Handler& handler) {
    OnConnectionStatusChanged.Unsubscribe(handler);
  }
  // Logs, stores and announces a new status; the same status again does nothing.
  void SetConnectionStatus(ConnectionStatus status);

 private:
  engine::Routine CheckReachability();
  bool IsReachable() const;
  void OnInternetConnection();
  void OnNoInternetConnection();
  void OnTimeServiceSync(TimeStatus status);

  ConnectionStatus connectionStatus = ConnectionStatus::NotConnected;
  ITimeService* timeService;
  IMonoService* monoService;
  bool isTimeServiceNeedsInternetConnection;
  bool listening = false;
  // The loop, stopped before the service goes.
  engine::RoutineHandle loop;
};
