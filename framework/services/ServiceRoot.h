#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/IMonoService.h"
#include "framework/services/IService.h"
#include "framework/services/ServiceLocator.h"
#include "framework/utils/Event.h"

// What a composition root owns: its services in construction order, its
// locator while it exists, and the routine that initialises them.
class ServiceRoot {
 public:
  template <class T, class... Args>
  T* Make(Args&&... args) {
    auto service = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = service.get();
    services_.push_back(std::move(service));
    return raw;
  }

  // Keeps an object the services lean on (an adapter, say) until the
  // services are gone.
  template <class T>
  T* Own(std::unique_ptr<T> object) {
    T* raw = object.get();
    owned_.push_back(
        std::unique_ptr<void, void (*)(void*)>(object.release(), [](void* p) { delete static_cast<T*>(p); }));
    return raw;
  }

  ServiceLocator& CreateLocator() {
    locator_ = std::make_unique<ServiceLocator>();
    return *locator_;
  }
  ServiceLocator* locator() const { return locator_.get(); }
  ServiceLocator& RequireLocator(const char* what) const {
    if (!locator_) throw std::out_of_range(std::string(what) + " do not exist: they are not initialised");
    return *locator_;
  }

  // Hands the root's handlers, as they stand now, to the locator, then starts
  // its initialisation on the bridge; services ready at once initialise
  // inside this call.
  void Start(IMonoService& mono, const Event<>& onInitialized, const Event<>& onDestroyed) {
    onInitialized.AttachTo(locator_->OnInitialized);
    onDestroyed.AttachTo(locator_->OnDestroyed);
    routine_ = mono.AttachRoutine(locator_->Initialize());
  }

  // Destroys the services in reverse order and releases them. A routine still
  // waiting for a service must not resume on released ones, so it is stopped
  // first (when the bridge still exists).
  void Destroy(IMonoService* mono, const Event<>& onInitialized, const Event<>& onDestroyed) {
    if (!locator_) return;
    if (mono) mono->KillRoutine(std::exchange(routine_, {}));
    routine_ = {};
    locator_->Destroy();
    onInitialized.DetachFrom(locator_->OnInitialized);
    onDestroyed.DetachFrom(locator_->OnDestroyed);
    locator_.reset();
    while (!services_.empty()) services_.pop_back();
    while (!owned_.empty()) owned_.pop_back();
  }

 private:
  std::vector<std::unique_ptr<IService>> services_;
  std::vector<std::unique_ptr<void, void (*)(void*)>> owned_;
  std::unique_ptr<ServiceLocator> locator_;
  engine::RoutineHandle routine_;
};
