/*
 * Turns typed text and menu choices into calls of stored callables. Text is converted first and
 * reaches the callable only when the conversion succeeds; otherwise the usage is logged and
 * nothing runs. The callables run through one shared wrapper that turns an exception into two log
 * lines, so a failing command does not unwind into its caller.
 */
#include "devtools/console/ConsoleCommand.h"

#include <exception>

#include "devtools/console/VelkConsole.h"

namespace velk {

bool RunLoggingFailure(const std::function<void()>& action) {
  std::string failure;
  try {
    action();
    return true;
  } catch (const std::exception& e) {
    // Copied here because the text behind `what()` may be gone once the handler ends and the
    // exception is destroyed.
    failure = e.what();
  } catch (...) {
    failure = "unknown failure";
  }
  VelkConsole::Logger().LogError("Execution failed");
  VelkConsole::Logger().LogError(failure);
  return false;
}

std::optional<std::vector<std::string>> Parameter::GetAutoComplete(const std::string& text) const {
  if (!autoComplete) return std::nullopt;
  return autoComplete(text);
}

void Command::Execute(const std::vector<std::string>& arguments) const {
  if (arguments.size() != parameters.size()) {
    VelkConsole::Logger().LogError("Invalid parameters");
    PrintUsage();
    return;
  }
  // All values are converted before anything runs, so a bad third argument does not leave a
  // half-run command. `values[i]` belongs to `parameters[i]`.
  std::vector<std::any> values(parameters.size());
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (!parameters[i].convert(arguments[i], values[i])) {
      VelkConsole::Logger().LogError("Invalid parameters");
      PrintUsage();
      return;
    }
  }
  RunLoggingFailure([&] { invoke_(values); });
}

void Command::AddAutoCompleteMethod(const std::string& parameterName, AutoCompleteProvider provider) {
  // Ids are compared exactly; without a match the provider is dropped and nothing is logged.
  for (Parameter& parameter : parameters) {
    if (parameter.id == parameterName) {
      parameter.autoComplete = std::move(provider);
      return;
    }
  }
}

std::optional<std::vector<std::string>> Command::GetParameterAutoComplete(int parameterIndex,
                                                                          const std::string& text) const {
  // The sign is tested before the cast, as -1 would turn into a huge index.
  if (parameterIndex < 0 || static_cast<size_t>(parameterIndex) >= parameters.size()) return std::nullopt;
  return parameters[static_cast<size_t>(parameterIndex)].GetAutoComplete(text);
}

void Command::PrintUsage() const {
  VelkConsoleLogger& logger = VelkConsole::Logger();
  logger.Log("Description: " + description.value_or(""));
  // A command "give" with one parameter "count" of type "Int32" prints "Usage: give <count:Int32>
  // ".
  std::string usage = "Usage: " + id + " ";
  std::string described;
  for (const Parameter& parameter : parameters) {
    usage += "<" + parameter.id + ":" + parameter.type + "> ";
    if (parameter.description && !parameter.description->empty())
      described += parameter.id + ": " + *parameter.description + "\n";
  }
  logger.Log(usage);
  if (!described.empty()) logger.Log(described);
}

void Property::Execute(const std::string& text) const {
  std::any value;
  if (!parse_(text, value)) {
    VelkConsole::Logger().LogError("Invalid parameters");
    PrintUsage();
    return;
  }
  RunLoggingFailure([&] { assign_(value); });
}

std::optional<std::vector<std::string>> Property::GetAutoComplete(const std::string& text) const {
  if (!autoComplete_) return std::nullopt;
  return autoComplete_(text);
}

void Property::PrintUsage() const {
  VelkConsole::Logger().Log(id + "\nUsage: " + id + " <" + type + ">\n" + description.value_or(""));
}

// An empty `method_` is logged as a failure too, since calling it throws std::bad_function_call.
void QuickAccess::Execute() const { RunLoggingFailure(method_); }

}  // namespace velk
