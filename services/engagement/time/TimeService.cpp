/*
 * Serves the current time from the engine's wall clock, as universal time or shifted to the
 * device's zone, and the frame step from the engine's time.
 */
#include "services/engagement/time/TimeService.h"

#include <cmath>
#include <ctime>

#include "platform/engine/Engine.h"

TimeService::TimeService(IMonoService* mono) : monoService(mono) {}

void TimeService::OnInit() {
  Status = ServiceStatus::INITIALIZED;
  // Raised after Status is set, so a listener already finds the service initialised.
  OnTimeStatusChanged.Raise(TimeStatus::Synced);
}

void TimeService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

DateTime TimeService::UtcNow() { return DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now()); }

DateTime TimeService::Now() { return DeviceLocalNow(); }

DateTime TimeService::DeviceLocalNow() {
  const double utc = engine::Engine::Current().wallClock().Now();
  // The device's offset from universal time at that instant.
  const std::time_t whole = static_cast<std::time_t>(std::floor(utc));
  // Zeroed first, so the offset stays 0 if the conversion fails.
  std::tm local{};
  localtime_r(&whole, &local);
  // The offset is added to the unrounded time, which keeps the fraction: 1000.5 at two hours east
  // gives 1000.5 + 7200 = 8200.5.
  return DateTime::FromUnixSeconds(utc + static_cast<double>(local.tm_gmtoff));
}

float TimeService::DeltaTime() { return engine::Engine::Current().time().deltaTime; }
