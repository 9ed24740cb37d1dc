#pragma once

#include "framework/services/IService.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Event.h"
#include "services/engagement/time/TimeStatus.h"

// The one source of the current time for timers, schedules and cooldowns.
class ITimeService : public virtual IService {
 public:
  virtual void AddTimeStatusChangedListener(const Event<TimeStatus>::Handler& handler) = 0;
  virtual void RemoveTimeStatusChangedListener(const Event<TimeStatus>::Handler& handler) = 0;
  // The device's local date and time.
  virtual DateTime Now() = 0;
  // The device's universal date and time.
  virtual DateTime UtcNow() = 0;
  // The engine's scaled time step of this frame, in seconds.
  virtual float DeltaTime() = 0;
  virtual bool IsTimeSynced() = 0;
  virtual void Reset() = 0;
};
