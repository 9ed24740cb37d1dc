#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/utils/OrderedMap.h"
#include "framework/utils/TypeName.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "ui/system/UIModule.h"

// The full name a module class is known by in the logs.
template <class T>
std::string UIModuleFullName() {
  if constexpr (requires { T::kFullName; })
    return std::string(T::kFullName);
  else
    return "Velk.UISystem." + SimpleTypeName(typeid(T));
}

// The one manager of the UI scene: owns its modules, initialises them in the
// scene's order when it wakes and hands them out by exact class.
class UIManager final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIManager)
  std::vector<engine::Ref<UIModule>> modules;

  // Adds a module to the current manager and initialises it.
  static void AddModule(UIModule* module);
  // The module of exactly class T; null (and an error in the engine log)
  // when the manager has none. A module of a class derived from T is not T.
  template <class T>
  static T* GetModule() {
    if (UIModule* found = Find(typeid(T))) return static_cast<T*>(found);
    NotFound(UIModuleFullName<T>());
    return nullptr;
  }
  static UIManager* GetInstance();
  static bool IsInitialized();
  // Hands a frame built after the scene loaded to the modules already initialised.
  static void FrameBuilt(engine::GameObject& frame);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static UIModule* Find(std::type_index type);
  static void NotFound(const std::string& fullName);
  // False (and logged) when a module of its class is already there.
  bool Add(UIModule* module);

  static inline engine::Ref<UIManager> instance;
  bool isInitialized = false;
  size_t initializedModules = 0;
  OrderedMap<std::type_index, engine::Ref<UIModule>> modulesMap;
};
