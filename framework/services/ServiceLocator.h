#pragma once

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/services/IService.h"
#include "framework/utils/Event.h"
#include "framework/utils/TypeName.h"
#include "platform/engine/Routine.h"

// Services by the type they were registered under, and in registration
// order. Initialisation runs them one after another, waiting frame by frame
// for each to report INITIALIZED; destruction runs in reverse order. The
// locator does not own its services.
//
// Keys need no definition of the type, so the typed accessors of the
// locators work through forward declarations and the base layer never
// includes the services it hands out.
class ServiceLocator {
 public:
  Event<> OnInitialized;
  Event<> OnDestroyed;

  // Fails (std::invalid_argument) for a type already registered, leaving the
  // registry unchanged.
  template <class T>
  void RegisterService(T* service) {
    const void* key = KeyOf<T>();
    if (services.contains(key))
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::string(DeclaredTypeName<T>()));
    services.emplace(key, Entry{static_cast<void*>(service), static_cast<IService*>(service)});
    servicesOrdered.push_back(static_cast<IService*>(service));
    ++version_;
  }

  // Hands out a registered service under an interface of it too, so a lower
  // floor reaches the service without including it. It still initialises
  // and is destroyed once, under the type it was registered as. Fails
  // (std::invalid_argument) for a type already registered.
  template <class T>
  void RegisterInterface(T* service) {
    const void* key = KeyOf<T>();
    if (services.contains(key))
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::string(DeclaredTypeName<T>()));
    services.emplace(key, Entry{static_cast<void*>(service), nullptr});
  }

  // Fails (std::out_of_range) for a type that was never registered.
  template <class T>
  T* GetService() const {
    auto it = services.find(KeyOf<T>());
    if (it == services.end())
      throw std::out_of_range("The given key '" + std::string(DeclaredTypeName<T>()) +
                              "' was not present in the dictionary.");
    return static_cast<T*>(it->second.typed);
  }

  // The live list, not a copy.
  std::vector<IService*>& GetServices() { return servicesOrdered; }

  // A routine for the engine-loop bridge; it does nothing until attached.
  engine::Routine Initialize();
  void Destroy();

 private:
  template <class T>
  struct KeyTag {
    static constexpr char id = 0;
  };
  template <class T>
  static const void* KeyOf() {
    return &KeyTag<T>::id;
  }

  struct Entry {
    void* typed;        // the service as the registered type
    IService* service;  // null for an interface of a service registered under its own type
  };

  std::unordered_map<const void*, Entry> services;
  std::vector<IService*> servicesOrdered;
  uint64_t version_ = 0;
};
