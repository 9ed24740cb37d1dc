/*
 * Supplies the script functions, the registration and the typed parse helper that the script tests
 * share. RegisterFunctions puts built-in calls and test classes into the process-wide registry,
 * and Parse turns script text into an object of the class a test expects. The test classes make
 * parsing effects visible, such as field reading, the order of linking, inherited fields and
 * duplicate names. Their DescribeFields methods tie JSON member names to the members that the
 * arguments fill.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/PrintVelkScriptFunction.h"
#include "framework/script/RandomNumberVelkScriptFunction.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/VelkScript.h"
#include "framework/script/VelkScriptProperty.h"
#include "framework/script/WeightedRandomVelkScriptFunction.h"

// Script functions that exist only for the tests, registered beside the
// game's table under names starting with "Test".
namespace script_test {

enum class Rarity : int32_t { Common = 0, Rare = 1, Epic = 2 };
inline const char* ToString(Rarity r) {
  switch (r) {
    case Rarity::Common: return "Common";
    case Rarity::Rare: return "Rare";
    case Rarity::Epic: return "Epic";
  }
  // Reached for a number without an enumerator, such as 7; the empty text stands for no name.
  return "";
}
// Matches the exact spelling and leaves r untouched on failure, so both Legendary and epic return
// false.
inline bool TryParse(std::string_view text, Rarity& r) {
  for (Rarity v : {Rarity::Common, Rarity::Rare, Rarity::Epic}) {
    if (text == ToString(v)) {
      r = v;
      return true;
    }
  }
  return false;
}

// One property of each element type in use, and a plain text field.
class TestHolder : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> f;
  VelkScriptProperty<double> d;
  VelkScriptProperty<int32_t> i;
  VelkScriptProperty<bool> b;
  VelkScriptProperty<std::string> s;
  VelkScriptProperty<Rarity> rarity;
  VelkScriptProperty<engine::Vec2> v2;
  VelkScriptProperty<ScriptValue> any;
  VelkScriptProperty<std::shared_ptr<const std::vector<std::string>>> names;
  // Starts with a value, so a test can see that an argument left out keeps the 3.
  VelkScriptProperty<int32_t> preset = 3;
  // Not a property, so it has no place for a linked function; a nested call leaves only its
  // placeholder text here.
  std::string plain;

  ScriptValue Execute(FunctionData*) const override { return {}; }

 protected:
  void DescribeFields(ScriptFields& fields) override {
    fields.Add("f", f).Add("d", d).Add("i", i).Add("b", b).Add("s", s).Add("rarity", rarity).Add("v2", v2);
    fields.Add("any", any).Add("names", names).Add("preset", preset).Add("plain", plain);
  }
};

// Records, when it is parsed, its name and whether its child is a call and
// already linked.
class TestRecorder : public AbstractVelkScriptFunction {
 public:
  std::string name;
  VelkScriptProperty<ScriptValue> child;

  // One log for the whole process: clear it before a parse whose order is to be checked.
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  ScriptValue Execute(FunctionData*) const override { return name; }

 protected:
  void OnParsed() override {
    std::string entry = name;
    // Linking comes after OnParsed, so a nested call shows up as unlinked here. A constant child
    // adds no suffix.
    if (child.IsFunction()) entry += child.GetFunction() ? ":linked" : ":unlinked";
    Log().push_back(entry);
  }
  void DescribeFields(ScriptFields& fields) override { fields.Add("name", name).Add("child", child); }
};

class TestBase : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<float> base;
  ScriptValue Execute(FunctionData* data) const override { return base.GetValue(data); }

 protected:
  void DescribeFields(ScriptFields& fields) override { fields.Add("base", base); }
};

class TestDerived : public TestBase {
 public:
  VelkScriptProperty<float> own;

 protected:
  void DescribeFields(ScriptFields& fields) override {
    // Without this call the inherited field would not be described, and a "base" argument would be
    // ignored as an unknown member.
    TestBase::DescribeFields(fields);
    fields.Add("own", own);
  }
};

class TestFirst : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData*) const override { return "first"; }
};
class TestSecond : public AbstractVelkScriptFunction {
 public:
  ScriptValue Execute(FunctionData*) const override { return "second"; }
};

// The built-ins and the test functions, in the process-wide registry.
inline void RegisterFunctions() {
  // Fixtures run this before each test. The registry keeps the first entry of a name, so repeating
  // it changes nothing.
  VelkScript::AddFunction<PrintVelkScriptFunction>("Print");
  VelkScript::AddFunction<RandomNumberVelkScriptFunction>("RandomNumber");
  VelkScript::AddFunction<WeightedRandomVelkScriptFunction>("WeightedRandom");
  VelkScript::AddFunction<TestHolder>("TestHolder");
  VelkScript::AddFunction<TestRecorder>("TestRecorder");
  VelkScript::AddFunction<TestDerived>("TestDerived");
  VelkScript::AddFunction<TestFirst>("TestTwice");
  VelkScript::AddFunction<TestSecond>("TestTwice");
}

template <class F>
std::shared_ptr<F> Parse(std::string_view text) {
  // The cast gives null when the call belongs to another class. An unregistered name has already
  // thrown inside ParseFunction.
  auto parsed = std::dynamic_pointer_cast<F>(VelkScript::ParseFunction(text));
  if (!parsed) throw std::runtime_error("parsed to another class: " + std::string(text));
  return parsed;
}

}  // namespace script_test
