/*
 * Owns the process's one console and turns typed lines into calls. Initialize fills the registry
 * through the builder, then adds aliases, sorts the menu entries and loads the history, in that
 * order. A typed line is echoed to the logger, looked up first among commands and then among
 * properties, and put in the history, which is written to the preferences at every change. The
 * screen is reached through hooks, so the console also works without one.
 */
#include "devtools/console/VelkConsole.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "devtools/console/ConsoleStatement.h"
#include "devtools/console/VelkConsoleSettings.h"
#include "framework/utils/Json.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// Holds the console in a pointer rather than as a plain static, so Destroy can empty it and
// Instance can fill it again.
std::unique_ptr<VelkConsole>& Singleton() {
  static std::unique_ptr<VelkConsole> console;
  return console;
}

// Text of blanks alone gives an empty string. For "  help " the first kept character is at 2 and
// the last at 5, so 5 - 2 + 1 = 4 characters are taken.
std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\n\r\v\f";
  const size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// With width 8, "help" gets four spaces; a name of 8 or more characters is returned as it is. The
// comparison also keeps the unsigned subtraction from wrapping.
std::string Padded(const std::string& name, int32_t width) {
  std::string padded = name;
  if (static_cast<int32_t>(padded.size()) < width) padded.append(static_cast<size_t>(width) - padded.size(), ' ');
  return padded;
}

}  // namespace

// Separate from the console object, so the hooks stay set when a console is destroyed and serve
// the next one.
VelkConsole::ViewHooks& VelkConsole::Hooks() {
  static ViewHooks hooks;
  return hooks;
}

VelkConsole& VelkConsole::Instance() {
  std::unique_ptr<VelkConsole>& console = Singleton();
  if (!console) console = std::make_unique<VelkConsole>();
  return *console;
}

// The settings are read when the logger is made, on the first call; later calls return the same
// logger without looking at them again.
VelkConsoleLogger& VelkConsole::Logger() {
  // Installs itself as the core's console log, mirroring what the settings ask.
  static VelkConsoleLogger logger(static_cast<EngineLogType>(VelkConsoleSettings::Instance().EngineLogTypes()));
  return logger;
}

// The hook runs before the reset because it receives the console and needs it alive. With no
// console there is nothing to tear down, and the hook is not called.
void VelkConsole::Destroy() {
  std::unique_ptr<VelkConsole>& console = Singleton();
  if (!console) return;
  if (Hooks().destroy) Hooks().destroy(*console);
  console.reset();
}

// The logger comes first so that it is in place while the table runs. Suggestions are attached
// once every name in the table is known.
void VelkConsole::Initialize(const RegisterAll& registerAll) {
  Logger();
  VelkConsoleBuilder builder(registry_);
  registerAll(builder);
  builder.AttachAutoCompletes();
  for (const CommandAlias& alias : VelkConsoleSettings::Instance().CommandAliases()) {
    // An alias whose line comes back to itself would recurse without end: the
    // second entry fails instead, and the console goes on.
    auto running = std::make_shared<bool>(false);
    // The action is copied into the menu entry and the command, so the flag is shared between the
    // copies. It also stops longer loops: if a runs b and b runs a, the second entry into a finds
    // its flag raised.
    std::function<void()> action = [this, line = alias.command, running] {
      if (*running) throw std::runtime_error("The alias line '" + line + "' runs itself");
      *running = true;
      // The flag must come down on failure too, or the alias would refuse every later run.
      try {
        Execute(line);
      } catch (...) {
        *running = false;
        throw;
      }
      *running = false;
    };
    // The menu entry gets priority 0. A typed command is added when the alias names one, and a
    // name already taken by a command throws.
    registry_.AddQuickAccess(alias.category, velk::QuickAccess(action, 0, alias.name, alias.command));
    if (!alias.aliasCommand.empty())
      registry_.AddCommand(velk::Command(alias.aliasCommand, {}, [action](std::vector<std::any>&) { action(); }));
  }
  // Lower priorities come first, and equal ones keep their order of adding. Priorities 5 and 0
  // from the table plus an alias at 0 become 0, alias, 5.
  for (auto& [category, entries] : registry_.quickAccessMap)
    std::stable_sort(entries.begin(), entries.end(), [](const velk::QuickAccess& a, const velk::QuickAccess& b) {
      return a.Priority() < b.Priority();
    });
  LoadHistory();
  if (Hooks().createTrigger) Hooks().createTrigger(*this);
}

// The line enters the history after it has run, and an unknown instruction is kept too. So an
// alias's own line is stored before the name that called it, and a line that clears the history is
// itself the first new entry.
void VelkConsole::Execute(const std::string& line) {
  const velk::Statement statement(line, false);
  VelkConsoleLogger& logger = Logger();
  logger.Log(statement.Length() == 0 ? std::string("]") : "] " + line);
  if (statement.Length() > 0) {
    const std::string instruction = statement.Instruction();
    const std::vector<std::string> arguments = statement.Arguments();
    if (auto command = registry_.commandMap.find(instruction); command != registry_.commandMap.end()) {
      command->second.Execute(arguments);
    } else if (auto property = registry_.propertyMap.find(instruction); property != registry_.propertyMap.end()) {
      // One argument sets the property; any other count, none included, prints its value.
      if (arguments.size() == 1)
        property->second.Execute(arguments[0]);
      else  // a getter that fails is reported like a setter that fails
        velk::RunLoggingFailure([&] { logger.Log(instruction + ": " + property->second.GetValue()); });
    } else {
      logger.LogError("Invalid command");
    }
  }
  AddToHistory(line);
}

// An unknown category or an index out of range does nothing. The copy below matters because adding
// to the vector can move its elements while one of them is running.
void VelkConsole::ExecuteQuickAccess(const std::string& category, int32_t index) {
  const std::vector<velk::QuickAccess>* entries = GetQuickAccesses(category);
  if (!entries || index < 0 || static_cast<size_t>(index) >= entries->size()) return;
  // The entry may add to the lists it sits in (an alias typed again): run a copy.
  const velk::QuickAccess entry = (*entries)[static_cast<size_t>(index)];
  entry.Execute();
}

// Null for an unknown category. The pointer leads into the registry, so it should not be held
// while entries are being added.
const std::vector<velk::QuickAccess>* VelkConsole::GetQuickAccesses(const std::string& category) const {
  auto it = registry_.quickAccessMap.find(category);
  return it == registry_.quickAccessMap.end() ? nullptr : &it->second;
}

std::vector<std::string> VelkConsole::GetQuickAccessCategories() const {
  std::vector<std::string> categories;
  for (const auto& [category, entries] : registry_.quickAccessMap) categories.push_back(category);
  return categories;
}

void VelkConsole::SaveHistory() {
  nlohmann::json list = nlohmann::json::array();
  for (const std::string& entry : history_) list.push_back(entry);
  engine::Prefs& prefs = engine::Engine::Current().prefs();
  // A typed line need not be valid UTF-8; it is kept with its bad bytes replaced.
  prefs.SetString(kHistoryKey, list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  prefs.Save();
}

// Parsing is told not to throw; text that is not JSON gives a value that is not an array and so
// fails the same check as a wrong shape. The current history is replaced only after the check
// passes.
void VelkConsole::LoadHistory() {
  const std::string stored = engine::Engine::Current().prefs().GetString(kHistoryKey);
  if (stored.empty()) {
    history_.clear();
    return;
  }
  const nlohmann::json list = nlohmann::json::parse(stored, nullptr, false);
  bool texts = list.is_array();
  if (texts)
    for (const nlohmann::json& entry : list) texts = texts && entry.is_string();
  if (!texts)
    throw std::runtime_error(std::string("The console history \"") + kHistoryKey + "\" is not a list of texts");
  history_ = list.get<std::vector<std::string>>();
}

// Newest first, without duplicates: adding "a" to [b, a] gives [a, b]. The comparison is exact,
// after trimming.
void VelkConsole::AddToHistory(const std::string& line) {
  const std::string entry = Trimmed(line);
  if (entry.empty()) return;
  history_.erase(std::remove(history_.begin(), history_.end(), entry), history_.end());
  history_.insert(history_.begin(), entry);
  // A call adds at most one entry, so dropping one keeps a list that was within the limit inside
  // it.
  if (history_.size() > kHistorySize) history_.pop_back();
  SaveHistory();
}

// Matches anywhere in the name and minds case: "el" finds "help". An empty id matches every name.
std::vector<std::string> VelkConsole::GetCommands(const std::string& id) const {
  std::vector<std::string> names;
  for (const auto& [name, command] : registry_.commandMap)
    if (name.find(id) != std::string::npos) names.push_back(name);
  for (const auto& [name, property] : registry_.propertyMap)
    if (name.find(id) != std::string::npos) names.push_back(name);
  return names;
}

// No value means an unknown name or a failed provider, which differs from an empty list of
// suggestions. A property has one value, so the parameter index is ignored for it.
std::optional<std::vector<std::string>> VelkConsole::GetParameterAutoComplete(const std::string& commandId,
                                                                              int32_t parameterIndex,
                                                                              const std::string& text) const {
  std::optional<std::vector<std::string>> suggestions;
  // A provider that fails is reported like a command that fails, and offers nothing.
  velk::RunLoggingFailure([&] {
    if (auto command = registry_.commandMap.find(commandId); command != registry_.commandMap.end())
      suggestions = command->second.GetParameterAutoComplete(parameterIndex, text);
    else if (auto property = registry_.propertyMap.find(commandId); property != registry_.propertyMap.end())
      suggestions = property->second.GetAutoComplete(text);
  });
  return suggestions;
}

void VelkConsole::Toggle() {
  if (Hooks().toggle) Hooks().toggle(*this);
}

// Static, like the other built-ins, so it has the plain function pointer type the builder
// registers.
void VelkConsole::Help(const std::string& cmd) {
  const velk::ConsoleRegistry& registry = Instance().registry_;
  if (auto command = registry.commandMap.find(cmd); command != registry.commandMap.end())
    command->second.PrintUsage();
  else if (auto property = registry.propertyMap.find(cmd); property != registry.propertyMap.end())
    property->second.PrintUsage();
  else
    Logger().LogError("Cannot find command '" + cmd + "'");
}

std::vector<std::string> VelkConsole::CommandAutoComplete(const std::string& text) {
  return Instance().GetCommands(text);
}

// Reads the current value of every property as it goes, so each getter runs once per listing.
void VelkConsole::CmdList() {
  const velk::ConsoleRegistry& registry = Instance().registry_;
  for (const auto& [name, command] : registry.commandMap) Logger().Log(Padded(name, registry.maxIdLength) + " : cmd");
  for (const auto& [name, property] : registry.propertyMap)
    Logger().Log(Padded(name, registry.maxIdLength) + " : " + property.GetValue());
}

// Saved at once, or the next LoadHistory would bring the old lines back.
void VelkConsole::ClearCommandHistory() {
  Instance().history_.clear();
  Instance().SaveHistory();
}

void VelkConsole::Print(const std::string& text) { engine::Log::Info(text); }
