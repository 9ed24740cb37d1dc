/*
 * Starts the registered services one by one and destroys them in reverse, with a version number
 * guarding the ordered list while initialisation is suspended between frames.
 */
#include "framework/services/ServiceLocator.h"

#include <algorithm>

#include "platform/engine/Log.h"

engine::Routine ServiceLocator::Initialize() {
  // RegisterService and Destroy raise the version; RegisterInterface does not, so it is allowed
  // during initialisation.
  const uint64_t version = version_;
  for (size_t i = 0; i < servicesOrdered.size(); ++i) {
    if (version_ != version) throw std::logic_error("Collection was modified; enumeration operation may not execute.");
    IService* service = servicesOrdered[i];
    if (!service) throw std::logic_error("A null service was registered");
    const std::string name = SimpleTypeName(typeid(*service));
    engine::Log::Info("[ServiceLocator] Initializing => [" + name + "]");
    service->OnInit();
    while (service->GetStatus() != ServiceStatus::INITIALIZED) co_await engine::NextFrame{};
    engine::Log::Info("[ServiceLocator] Initialized => [" + name + "]");
  }
  // Catches a change made during the last service's wait, or a Destroy that emptied the list and
  // so ended the loop.
  if (version_ != version) throw std::logic_error("Collection was modified; enumeration operation may not execute.");
  OnInitialized.Raise();
}

void ServiceLocator::Destroy() {
  std::vector<IService*> reversed(servicesOrdered.rbegin(), servicesOrdered.rend());
  for (IService* service : reversed) service->OnDestroy();
  // Cleared only after every OnDestroy, so services can still look each other up while shutting
  // down.
  services.clear();
  servicesOrdered.clear();
  ++version_;
  OnDestroyed.Raise();
}
