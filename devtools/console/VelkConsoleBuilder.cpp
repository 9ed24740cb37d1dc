/*
 * Fills the registry from chained registration calls. The builder remembers what was registered
 * last, so a description or parameter text that follows lands on it, while suggestion providers
 * wait in a list until AttachAutoCompletes matches them to names.
 */
#include "devtools/console/VelkConsoleBuilder.h"

namespace velk {

// The id is copied first because the command is moved away and the message still needs its name.
// Commands and properties are checked separately, so one name may exist as both.
void ConsoleRegistry::AddCommand(Command command) {
  const std::string id = command.id;
  if (!commandMap.insert(id, std::move(command)))
    throw std::runtime_error("The console command '" + id + "' is registered twice");
}

void ConsoleRegistry::AddProperty(Property property) {
  const std::string id = property.id;
  if (!propertyMap.insert(id, std::move(property)))
    throw std::runtime_error("The console property '" + id + "' is registered twice");
}

// An empty category is filed under "Default". Entries are not compared, so the same function may
// be listed twice.
void ConsoleRegistry::AddQuickAccess(const std::string& category, QuickAccess entry) {
  quickAccessMap[category.empty() ? std::string("Default") : category].push_back(std::move(entry));
}

}  // namespace velk

// Quick-access and suggestion calls leave the last registration as it was, so a description after
// one of them still goes to the command or property before it.
VelkConsoleBuilder& VelkConsoleBuilder::VelkConsoleDescription(const std::string& description) {
  if (last_ == Last::Command) registry_.commandMap.at(lastName_).description = description;
  if (last_ == Last::Property) registry_.propertyMap.at(lastName_).description = description;
  if (last_ == Last::None) throw std::logic_error("A console description comes after its command or property");
  return *this;
}

// The name must equal one of the declared parameter names; after a property the call throws.
VelkConsoleBuilder& VelkConsoleBuilder::VelkConsoleParameter(const std::string& parameter,
                                                             const std::string& description) {
  if (last_ != Last::Command) throw std::logic_error("A console parameter's description comes after its command");
  for (velk::Parameter& p : registry_.commandMap.at(lastName_).parameters) {
    if (p.id == parameter) {
      p.description = description;
      return *this;
    }
  }
  throw std::logic_error("The console command '" + lastName_ + "' has no parameter '" + parameter + "'");
}

// The names are not checked here, since the command may be registered later.
VelkConsoleBuilder& VelkConsoleBuilder::VelkConsoleParameterAutoComplete(const std::string& commandId,
                                                                         const std::string& parameterName,
                                                                         velk::AutoCompleteProvider provider) {
  pending_.push_back({commandId, parameterName, std::move(provider)});
  return *this;
}

VelkConsoleBuilder& VelkConsoleBuilder::VelkConsoleQuickAccess(const std::string& category, int32_t priority,
                                                               void (*function)(), const std::string& functionName) {
  registry_.AddQuickAccess(category, velk::QuickAccess(function, priority, "", functionName));
  return *this;
}

VelkConsoleBuilder& VelkConsoleBuilder::AddProperty(velk::Property property) {
  const std::string id = property.id;
  registry_.AddProperty(std::move(property));
  // Reached after a successful insert, so a duplicate changes neither the width nor the last name.
  // Ids of 4 and 9 characters give a width of 9.
  registry_.maxIdLength = std::max(registry_.maxIdLength, static_cast<int32_t>(id.size()));
  last_ = Last::Property;
  lastName_ = id;
  return *this;
}

// A name that is both a command and a property gets the provider in both places, so it is passed
// on without being moved. Clearing the list keeps a second call from attaching them again.
void VelkConsoleBuilder::AttachAutoCompletes() {
  for (PendingAutoComplete& marker : pending_) {
    auto command = registry_.commandMap.find(marker.commandId);
    if (command != registry_.commandMap.end())
      command->second.AddAutoCompleteMethod(marker.parameterName, marker.provider);
    auto property = registry_.propertyMap.find(marker.commandId);
    if (property != registry_.propertyMap.end()) property->second.SetAutoComplete(marker.provider);
  }
  pending_.clear();
}
