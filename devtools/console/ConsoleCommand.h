#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the console runs: commands with typed parameters, settable values and
// the parameterless entries of the quick-access menu.
namespace velk {

// Suggestions for the text being typed, already filtered as the provider
// sees fit; none when it has nothing to offer.
using AutoCompleteProvider = std::function<std::optional<std::vector<std::string>>(const std::string& text)>;
// Reads a typed text into the parameter's type; false when it does not fit.
using Converter = bool (*)(std::string_view text, std::any& value);

struct Parameter {
  std::string id;
  std::string type;  // as a usage line names it
  std::optional<std::string> description;
  AutoCompleteProvider autoComplete;
  Converter convert = nullptr;

  std::optional<std::vector<std::string>> GetAutoComplete(const std::string& text) const;
};

class Command {
 public:
  using Invoke = std::function<void(std::vector<std::any>& values)>;

  Command(std::string id, std::vector<Parameter> parameters, Invoke invoke)
      : id(std::move(id)), parameters(std::move(parameters)), invoke_(std::move(invoke)) {}

  // Converts every argument, then runs; a wrong count or a value that does
  // not convert prints the usage instead, a failure is logged.
  void Execute(const std::vector<std::string>& arguments) const;
  // Gives the provider to the first parameter of that name, if any.
  void AddAutoCompleteMethod(const std::string& parameterName, AutoCompleteProvider provider);
  std::optional<std::vector<std::string>> GetParameterAutoComplete(int parameterIndex, const std::string& text) const;
  void PrintUsage() const;

  std::string id;
  std::optional<std::string> description;
  std::vector<Parameter> parameters;

 private:
  Invoke invoke_;
};

class Property {
 public:
  using Parse = std::function<bool(std::string_view text, std::any& value)>;
  using Assign = std::function<void(std::any& value)>;

  Property(std::string id, std::string type, std::function<std::string()> getValue, Parse parse, Assign assign)
      : id(std::move(id)),
        type(std::move(type)),
        getValue_(std::move(getValue)),
        parse_(std::move(parse)),
        assign_(std::move(assign)) {}

  void Execute(const std::string& text) const;
  void SetAutoComplete(AutoCompleteProvider provider) { autoComplete_ = std::move(provider); }
  std::optional<std::vector<std::string>> GetAutoComplete(const std::string& text) const;
  // The current value as the console prints it.
  std::string GetValue() const { return getValue_(); }
  void PrintUsage() const;

  std::string id;
  std::optional<std::string> description;
  std::string type;

 private:
  std::function<std::string()> getValue_;
  Parse parse_;
  Assign assign_;
  AutoCompleteProvider autoComplete_;
};

class QuickAccess {
 public:
  QuickAccess(std::function<void()> method, int32_t priority, std::string name, std::string functionName)
      : method_(std::move(method)),
        name_(std::move(name)),
        functionName_(std::move(functionName)),
        priority_(priority) {}

  // The given name, or the function's own when none was given.
  const std::string& Name() const { return name_.empty() ? functionName_ : name_; }
  int32_t Priority() const { return priority_; }
  // Runs the entry; a failure is logged.
  void Execute() const;

 private:
  std::function<void()> method_;
  std::string name_;
  std::string functionName_;
  int32_t priority_;
};

// Runs `action`, logging "Execution failed" and the failure's text when it
// throws; false then.
bool RunLoggingFailure(const std::function<void()>& action);

}  // namespace velk
