#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/script/ScriptValue.h"

class FunctionData;
class ScriptFields;

// The base of every script function. An object is made and filled once by
// the parser from its call's JSON arguments, then evaluated many times; it is
// only read afterwards, and everything that varies between evaluations
// travels in the FunctionData.
class AbstractVelkScriptFunction : public std::enable_shared_from_this<AbstractVelkScriptFunction> {
 public:
  virtual ~AbstractVelkScriptFunction() = default;
  AbstractVelkScriptFunction(const AbstractVelkScriptFunction&) = delete;
  AbstractVelkScriptFunction& operator=(const AbstractVelkScriptFunction&) = delete;

  // `functionData` may be null: the call then runs without inputs or seed.
  virtual ScriptValue Execute(FunctionData* functionData) const = 0;
  // Every value the call can give, for previews; none by default.
  virtual std::optional<std::vector<ScriptValue>> GetAllPossibleResults() const { return std::nullopt; }
  // The class name; a property holding the call reads "[Function] " + this.
  virtual std::string ToString() const;
  // The call as written in the configuration, nested calls included; empty
  // for a call made in code rather than parsed.
  const std::string& SourceText() const { return sourceText_; }

 protected:
  AbstractVelkScriptFunction() = default;

  // Runs once the arguments are filled, before nested calls are linked: a
  // property holding a call knows it is one but has no function yet. Used to
  // precompute from constant properties (evaluated with no call data).
  virtual void OnParsed() {}

  // Names the fields the call's JSON members fill. A class with a base that
  // has fields adds the base's first:
  //   void DescribeFields(ScriptFields& fields) override {
  //     Base::DescribeFields(fields);
  //     fields.Add("min", min).Add("max", max);
  //   }
  virtual void DescribeFields(ScriptFields& fields);

 private:
  friend class VelkScript;
  friend class ScriptFields;

  // Fills the fields from the text of a JSON object, then runs OnParsed.
  void Populate(std::string_view parameters);

  std::string sourceText_;
};
