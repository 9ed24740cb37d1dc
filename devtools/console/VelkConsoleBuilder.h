#pragma once

#include <algorithm>
#include <any>
#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "devtools/console/ConsoleCommand.h"
#include "devtools/console/ConsoleConversion.h"
#include "framework/utils/OrderedMap.h"
#include "platform/engine/FieldTable.h"

namespace velk {

// What the console knows after its registration: names in the order they
// were registered.
struct ConsoleRegistry {
  OrderedMap<std::string, Command> commandMap;
  OrderedMap<std::string, Property> propertyMap;
  OrderedMap<std::string, std::vector<QuickAccess>> quickAccessMap;
  int32_t maxIdLength = 0;

  // Names the command on failure.
  void AddCommand(Command command);
  void AddProperty(Property property);
  void AddQuickAccess(const std::string& category, QuickAccess entry);
};

template <class T>
bool ConvertTo(std::string_view text, std::any& value) {
  if constexpr (ConsoleType<T>::converts) {
    std::optional<T> read = ConsoleType<T>::Parse(text);
    if (!read) return false;
    value = std::move(*read);
    return true;
  } else {
    (void)text;
    (void)value;
    return false;
  }
}

}  // namespace velk

// The console's markers, as calls in the order of the registration table:
// a command, then what describes it; a property, then its description.
// Registering a name twice throws, naming it.
class VelkConsoleBuilder {
 public:
  explicit VelkConsoleBuilder(velk::ConsoleRegistry& registry) : registry_(registry) {}

  // `parameterNames` are the function's declared names, one per parameter.
  template <class R, class... A>
  VelkConsoleBuilder& VelkConsoleCommand(const std::string& command, R (*function)(A...),
                                         std::initializer_list<const char*> parameterNames = {}) {
    if (parameterNames.size() != sizeof...(A))
      throw std::invalid_argument("The console command '" + command + "' names " +
                                  std::to_string(parameterNames.size()) + " of its " + std::to_string(sizeof...(A)) +
                                  " parameters");
    std::vector<velk::Parameter> parameters;
    const char* const* name = parameterNames.begin();
    (parameters.push_back(MakeParameter<std::remove_cvref_t<A>>(*name++)), ...);
    registry_.AddCommand(velk::Command(command, std::move(parameters), [function](std::vector<std::any>& values) {
      Call(function, values, std::index_sequence_for<A...>{});
    }));
    registry_.maxIdLength = std::max(registry_.maxIdLength, static_cast<int32_t>(command.size()));
    last_ = Last::Command;
    lastName_ = command;
    return *this;
  }

  // Of the command or property registered last.
  VelkConsoleBuilder& VelkConsoleDescription(const std::string& description);
  // Of the named parameter of the command registered last.
  VelkConsoleBuilder& VelkConsoleParameter(const std::string& parameter, const std::string& description);
  // Suggestions for that parameter of that command, or for the property
  // named `commandId`; attached once the table has run, so the order of the
  // table does not matter here.
  VelkConsoleBuilder& VelkConsoleParameterAutoComplete(const std::string& commandId, const std::string& parameterName,
                                                       velk::AutoCompleteProvider provider);

  template <class T, class S>
  VelkConsoleBuilder& VelkConsoleProperty(const std::string& command, T (*get)(), void (*set)(S)) {
    using V = std::remove_cvref_t<T>;
    static_assert(!std::is_enum_v<V>, "an enumeration property takes its value names");
    static_assert(velk::ConsoleType<V>::converts, "the console cannot read this type");
    return AddProperty(velk::Property(
        command, velk::ConsoleType<V>::Name(), [get] { return velk::ConsoleType<V>::Format(get()); },
        &velk::ConvertTo<V>, [set](std::any& value) { set(std::any_cast<V&>(value)); }));
  }

  // An enumeration takes a value's name (as written) or a number.
  template <class E>
  requires std::is_enum_v<E> VelkConsoleBuilder& VelkConsoleProperty(const std::string& command, E (*get)(),
                                                                     void (*set)(E), const engine::EnumInfo& names) {
    const engine::EnumInfo* info = &names;
    return AddProperty(velk::Property(
        command, names.typeName,
        [get, info] {
          const auto value = static_cast<int32_t>(get());
          const std::string* name = info->NameOf(value);
          return name ? *name : std::to_string(value);
        },
        [info](std::string_view text, std::any& value) {
          std::optional<int64_t> number = info->ValueOf(text);
          if (!number) number = velk::ParseSigned(text, INT32_MIN, INT32_MAX);
          if (!number) return false;
          value = static_cast<E>(*number);
          return true;
        },
        [set](std::any& value) { set(std::any_cast<E>(value)); }));
  }

  // A parameterless function in the quick-access menu; `functionName` is
  // what the menu shows.
  VelkConsoleBuilder& VelkConsoleQuickAccess(const std::string& category, int32_t priority, void (*function)(),
                                             const std::string& functionName);

  // Gives the remembered providers to their commands and properties; one
  // whose name is not registered is dropped.
  void AttachAutoCompletes();

 private:
  template <class T>
  static velk::Parameter MakeParameter(const char* name) {
    velk::Parameter parameter;
    parameter.id = name;
    parameter.type = velk::ConsoleType<T>::Name();
    parameter.convert = &velk::ConvertTo<T>;
    return parameter;
  }

  template <class R, class... A, size_t... I>
  static void Call(R (*function)(A...), std::vector<std::any>& values, std::index_sequence<I...>) {
    (void)values;
    function(std::any_cast<std::remove_cvref_t<A>&>(values[I])...);
  }

  VelkConsoleBuilder& AddProperty(velk::Property property);

  struct PendingAutoComplete {
    std::string commandId;
    std::string parameterName;
    velk::AutoCompleteProvider provider;
  };

  velk::ConsoleRegistry& registry_;
  enum class Last { None, Command, Property };
  Last last_ = Last::None;
  std::string lastName_;
  std::vector<PendingAutoComplete> pending_;
};
