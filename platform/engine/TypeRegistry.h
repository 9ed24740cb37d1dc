#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/GameObject.h"

namespace engine {

// A component class known by name, so scene and template files can create
// it and fill its fields.
struct ComponentType {
  struct Handle {
    Component* component = nullptr;
    Reflectable* fields = nullptr;
  };
  std::string name;
  const FieldTableBase* fields = nullptr;
  // Plain functions: a registration instantiates no wrapper per class.
  Handle (*add)(GameObject&) = nullptr;
  // The object's first component of this class.
  Handle (*find)(const GameObject&) = nullptr;
};

// Component classes by type name. One per process: classes register once,
// from the composition root or a layer's registration function.
class TypeRegistry {
 public:
  static TypeRegistry& Global();

  template <class T>
  requires std::is_base_of_v<Component, T> && std::is_base_of_v<Reflectable, T>
  void Register(const std::string& name) {
    ComponentType type;
    type.name = name;
    type.fields = &T::Fields();
    type.add = [](GameObject& o) -> ComponentType::Handle {
      T* t = o.AddComponent<T>();
      return {t, t};
    };
    type.find = [](const GameObject& o) -> ComponentType::Handle {
      T* t = o.GetComponent<T>();
      return {t, t};
    };
    Add(std::move(type));
  }

  const ComponentType* Find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  void Add(ComponentType type);
  std::map<std::string, ComponentType, std::less<>> types_;
};

}  // namespace engine
