#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ecs/support/JsonCodec.h"
#include "framework/utils/Json.h"

class AbstractVelkScriptFunction;
namespace cron {
class CronExpression;
}
namespace engine {
class Object;
struct Color;
}  // namespace engine
namespace entities {
class IComponent;
}

// The dump form of the entity contexts, for bug reports: every public field
// of a component, runtime fields too. Entities, engine objects and rotations
// go to the dump's converters; functions and cron expressions are written as
// their text. The saves keep their own form (ComponentCodec).

// A value the plain JSON form has no form for.
enum class DumpKind { Entity, Object, Rotation };

struct DumpValue {
  DumpKind kind = DumpKind::Entity;
  int32_t index = -1;                      // Entity: its creation index
  const engine::Object* object = nullptr;  // Object: when its class is known here
  const void* address = nullptr;           // Object: held by a class known by name only
  std::string_view typeName;               // Object: that class's name
  float x = 0, y = 0, z = 0, w = 1;        // Rotation
};

// Writes one kind of value for the dump. The dump is never read back, so a
// converter only writes: asked to read, it throws.
class DumpConverter {
 public:
  static constexpr const char* kCannotRead = "Unnecessary because CanRead is false. The type will skip the converter.";

  virtual ~DumpConverter() = default;
  virtual bool CanConvert(DumpKind kind) const = 0;
  bool CanRead() const { return false; }
  virtual Json Write(const DumpValue& value) const = 0;
  // Throws std::logic_error with kCannotRead.
  [[noreturn]] void Read(const Json& json) const;
};

// The converters one dump writes with; the first that takes a kind writes
// it, and a value that none takes is written as null.
class ComponentDump {
 public:
  explicit ComponentDump(std::vector<const DumpConverter*> converters = {}) : converters_(std::move(converters)) {}

  Json Write(const DumpValue& value) const;
  // -1, an unset reference, is null.
  Json Entity(int32_t creationIndex) const;
  Json Object(const engine::Object* object) const;
  // An object whose class the generated code knows only by name.
  Json Object(const void* address, std::string_view typeName) const;

 private:
  std::vector<const DumpConverter*> converters_;
};

using ComponentDumpWrite = Json (*)(const entities::IComponent& component, const ComponentDump& dump);

// A script call as its text; null for none.
Json DumpFunction(const std::shared_ptr<AbstractVelkScriptFunction>& function);
// A call of a class the dump knows by name only.
Json DumpNamedCall(bool held, std::string_view className);
// A cron expression as the text it was parsed from; null for none.
Json DumpCron(const std::shared_ptr<cron::CronExpression>& cron);
// A colour as {"r", "g", "b", "a"}.
Json DumpColor(engine::Color color);

// A type written by hand elsewhere: its JSON form when it has one, else
// its class's name.
Json DumpTypeText(const std::type_info& type);

template <class T>
struct DumpWritable {
  static constexpr bool value = requires(const T& v) { JsonWrite(v); };
};

template <class T>
Json DumpExternal(const T& value) {
  if constexpr (DumpWritable<T>::value)
    return JsonWrite(value);
  else
    return DumpTypeText(typeid(value));
}

template <class T>
Json DumpExternal(const std::shared_ptr<T>& value) {
  if (!value) return nullptr;
  return DumpExternal(static_cast<const std::remove_const_t<T>&>(*value));
}

template <class C, class F>
Json DumpList(const C& items, F&& write) {
  Json list = Json::array();
  for (const auto& item : items) list.push_back(write(item));
  return list;
}

template <class M, class F>
Json DumpMap(const M& map, F&& write) {
  Json object = Json::object();
  for (const auto& [key, item] : map) object[JsonKeyWrite(key)] = write(item);
  return object;
}

template <class T, class F>
Json DumpOptional(const std::optional<T>& value, F&& write) {
  return value ? write(*value) : Json(nullptr);
}

template <class T, class F>
Json DumpShared(const std::shared_ptr<T>& value, F&& write) {
  return value ? write(*value) : Json(nullptr);
}
