/*
 * Forwards each clock call to the time module and, between OnInit and OnDestroy, relays its status
 * events to this service's own listeners.
 */
#include "backend/core/ServerTimeService.h"

#include "backend/modules/time/TimeModule.h"

namespace backend {

DateTime ServerTimeService::Now() { return timeModule->Now(); }
DateTime ServerTimeService::UtcNow() { return timeModule->UtcNow(); }
float ServerTimeService::DeltaTime() { return timeModule->DeltaTime(); }
bool ServerTimeService::IsTimeSynced() { return timeModule->IsTimeSynced(); }
void ServerTimeService::Reset() { timeModule->Reset(); }

void ServerTimeService::OnInit() {
  timeModule->OnTimeStatusChanged.Subscribe(Event<TimeStatus>::Handler(this, &ServerTimeService::PassOn));
  Status = ServiceStatus::INITIALIZED;
}

void ServerTimeService::OnDestroy() {
  // Names the same object and method as OnInit did, since no handler is kept to unsubscribe with.
  timeModule->OnTimeStatusChanged.Unsubscribe(Event<TimeStatus>::Handler(this, &ServerTimeService::PassOn));
  Status = ServiceStatus::DESTROYED;
}

}  // namespace backend
