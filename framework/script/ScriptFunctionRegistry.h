#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

class AbstractVelkScriptFunction;

// A script-function class as the registry keeps it: its type and a way to
// make an empty instance.
class ScriptFunctionClass {
 public:
  template <class F>
  static ScriptFunctionClass Of() {
    static_assert(std::is_base_of_v<AbstractVelkScriptFunction, F>,
                  "a script function derives from AbstractVelkScriptFunction");
    static_assert(std::is_default_constructible_v<F>, "a script function has a public parameterless constructor");
    return ScriptFunctionClass(typeid(F),
                               [] { return std::shared_ptr<AbstractVelkScriptFunction>(std::make_shared<F>()); });
  }

  const std::type_info& type() const { return *type_; }
  // The class name, as the logs and text forms show it.
  std::string name() const;
  // A new, unfilled instance.
  std::shared_ptr<AbstractVelkScriptFunction> Create() const { return create_(); }

 private:
  using Factory = std::shared_ptr<AbstractVelkScriptFunction> (*)();
  ScriptFunctionClass(const std::type_info& type, Factory create) : type_(&type), create_(create) {}

  const std::type_info* type_;
  Factory create_;
};

// Registered script-function names and their classes. Names compare exactly
// (case-sensitive); the first registration of a name stays.
class ScriptFunctionRegistry {
 public:
  template <class F>
  void AddFunction(std::string_view name) {
    Add(name, ScriptFunctionClass::Of<F>());
  }
  // False, changing nothing, when the name is already registered.
  bool Add(std::string_view name, const ScriptFunctionClass& functionClass);

  const ScriptFunctionClass* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  size_t size() const { return names_.size(); }
  // In registration order.
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::map<std::string, ScriptFunctionClass, std::less<>> functions_;
  std::vector<std::string> names_;
};
