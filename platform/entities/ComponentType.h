#pragma once

#include <cstddef>
#include <new>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/entities/IComponent.h"

namespace entities {

// The one shared instance of a flag component class. Flags carry no fields,
// so a single object can sit on any number of entities at once.
template <class T>
T& SharedFlagComponent() {
  static T instance;
  return instance;
}

// What a context knows about the class of one component slot: how to build an
// instance in storage the slot's pool provides, and for a flag the shared
// instance it hands out instead.
struct ComponentType {
  std::string_view className;
  std::size_t size = 0;
  std::size_t alignment = 0;
  IComponent* (*construct)(void* storage) = nullptr;  // a default instance in `storage`
  void (*destroy)(void* storage) = nullptr;           // ends the instance built there
  IComponent* sharedInstance = nullptr;               // flags only
  const std::type_info* typeInfo = nullptr;

  bool isFlag() const noexcept { return sharedInstance != nullptr; }

  // A data component: pooled instances, made with T's default constructor.
  template <class T>
  static ComponentType Data(std::string_view className) {
    static_assert(std::is_base_of_v<IComponent, T>, "components derive from entities::IComponent");
    static_assert(std::is_default_constructible_v<T>, "components are default constructible");
    return ComponentType{className, sizeof(T), alignof(T), &Construct<T>, &Destroy<T>, nullptr, &typeid(T)};
  }

  // A flag component: never made, always the shared instance.
  template <class T>
  static ComponentType Flag(std::string_view className) {
    static_assert(std::is_base_of_v<IComponent, T>, "components derive from entities::IComponent");
    static_assert(sizeof(T) == sizeof(IComponent), "a flag component has no fields");
    return ComponentType{className, sizeof(T), alignof(T), &Construct<T>, &Destroy<T>, &SharedFlagComponent<T>(),
                         &typeid(T)};
  }

 private:
  template <class T>
  static IComponent* Construct(void* storage) {
    return ::new (storage) T();
  }
  template <class T>
  static void Destroy(void* storage) {
    std::launder(static_cast<T*>(storage))->~T();
  }
};

}  // namespace entities
