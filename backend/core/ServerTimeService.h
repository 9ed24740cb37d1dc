#pragma once

#include "framework/services/AbstractService.h"
#include "services/engagement/time/ITimeService.h"

namespace backend {

class TimeModule;

// The time module's server clock as the game's time service. Status
// changes pass on synchronously, on the thread that made them.
class ServerTimeService final : public AbstractService, public ITimeService {
 public:
  explicit ServerTimeService(TimeModule* timeModule) : timeModule(timeModule) {}

  Event<TimeStatus> OnTimeStatusChanged;

  void AddTimeStatusChangedListener(const Event<TimeStatus>::Handler& handler) override {
    OnTimeStatusChanged.Subscribe(handler);
  }
  void RemoveTimeStatusChangedListener(const Event<TimeStatus>::Handler& handler) override {
    OnTimeStatusChanged.Unsubscribe(handler);
  }
  DateTime Now() override;
  DateTime UtcNow() override;
  float DeltaTime() override;
  bool IsTimeSynced() override;
  void Reset() override;

  void OnInit() override;
  void OnDestroy() override;

 private:
  void PassOn(TimeStatus status) { OnTimeStatusChanged.Raise(status); }

  TimeModule* timeModule;
};

}  // namespace backend
