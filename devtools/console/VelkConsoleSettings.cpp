/*
 * Reads the console's settings from JSON and keeps one shared copy. Instance fills the cache on
 * first use, and ReadFields overwrites just the fields it finds usable, so the others keep the
 * defaults from the header.
 */
#include "devtools/console/VelkConsoleSettings.h"

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"

namespace {

std::unique_ptr<VelkConsoleSettings>& Cached() {
  static std::unique_ptr<VelkConsoleSettings> settings;
  return settings;
}

// Indexed by the values of TriggerPosition, so both must keep the same order.
const char* const kPositionNames[] = {"None", "TopLeft", "TopRight", "BottomRight", "BottomLeft"};

}  // namespace

VelkConsoleSettings& VelkConsoleSettings::Instance() {
  std::unique_ptr<VelkConsoleSettings>& settings = Cached();
  if (!settings) settings = Load();
  if (!settings) settings = std::make_unique<VelkConsoleSettings>();
  return *settings;
}

// The next Instance call loads again. References from earlier calls dangle after this, so callers
// must not hold them across a reset.
void VelkConsoleSettings::ResetInstance() { Cached().reset(); }

void VelkConsoleSettings::ReadFields(const Json& object) {
  auto position = object.find("trigger_position");
  if (position != object.end()) {
    bool known = false;
    for (int32_t i = 0; i < 5; ++i) {
      // Name and number are equal: "BottomRight" and 3 both match at i = 3. A 7 matches nothing
      // and leads to the warning.
      if ((position->is_string() && position->get<std::string>() == kPositionNames[i]) ||
          (position->is_number_integer() && position->get<int64_t>() == i)) {
        triggerPosition = static_cast<TriggerPosition>(i);
        known = true;
      }
    }
    if (!known) Dbg::LogWarning("The Console settings field \"trigger_position\" is not a corner; it keeps its value");
  }
  Read(object, "toggle_key", toggleKey);
  Read(object, "engine_log_types", engineLogTypes);
  auto aliases = object.find("command_aliases");
  if (aliases == object.end()) return;
  if (!aliases->is_array()) {
    Dbg::LogWarning("The Console settings field \"command_aliases\" is not a list; it keeps its value");
    return;
  }
  // Cleared only once the field is known to be a list, so an empty list removes all aliases while
  // a wrong type removes none.
  commandAliases.clear();
  for (const Json& item : *aliases) {
    if (!item.is_object()) {
      Dbg::LogWarning("An entry of the Console settings field \"command_aliases\" is not an object; it is left out");
      continue;
    }
    CommandAlias alias;
    // A missing or non-string key leaves the member as it was, so an alias without a category
    // stays in "Default".
    const auto text = [&](const char* key, std::string& field) {
      auto it = item.find(key);
      if (it != item.end() && it->is_string()) field = it->get<std::string>();
    };
    text("name", alias.name);
    text("command", alias.command);
    text("alias_command", alias.aliasCommand);
    text("category", alias.category);
    commandAliases.push_back(std::move(alias));
  }
}
