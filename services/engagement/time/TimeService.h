#pragma once

#include "framework/services/AbstractService.h"
#include "services/engagement/time/ITimeService.h"

class IMonoService;

// The device clock, read through the engine's wall clock so that headless
// runs repeat; always synced.
class TimeService final : public AbstractService, public ITimeService {
 public:
  explicit TimeService(IMonoService* monoService);

  Event<TimeStatus> OnTimeStatusChanged;

  // Raises OnTimeStatusChanged once with Synced after reporting INITIALIZED.
  void OnInit() override;
  void OnDestroy() override;

  void AddTimeStatusChangedListener(const Event<TimeStatus>::Handler& handler) override {
    OnTimeStatusChanged.Subscribe(handler);
  }
  void RemoveTimeStatusChangedListener(const Event<TimeStatus>::Handler& handler) override {
    OnTimeStatusChanged.Unsubscribe(handler);
  }
  DateTime Now() override;
  DateTime UtcNow() override;
  float DeltaTime() override;
  bool IsTimeSynced() override { return true; }
  void Reset() override {}

  // The engine's wall clock in the device's local time.
  static DateTime DeviceLocalNow();

 private:
  IMonoService* monoService;
};
