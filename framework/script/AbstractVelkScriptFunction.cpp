/*
 * Parses a call's arguments, fills the fields the class describes, then lets it precompute in
 * OnParsed.
 */
#include "framework/script/AbstractVelkScriptFunction.h"

#include <string>

#include "framework/script/ScriptError.h"
#include "framework/script/ScriptFields.h"
#include "framework/utils/Json.h"
#include "framework/utils/TypeName.h"

// The object's runtime type is used, so a derived class reports its own name.
std::string AbstractVelkScriptFunction::ToString() const { return SimpleTypeName(typeid(*this)); }

void AbstractVelkScriptFunction::DescribeFields(ScriptFields&) {}

void AbstractVelkScriptFunction::Populate(std::string_view parameters) {
  Json arguments;
  try {
    arguments = Json::parse(parameters.begin(), parameters.end());
  } catch (const Json::exception& e) {
    throw ScriptJsonError(e.what());
  }
  // Valid JSON such as [1] parses but is refused here.
  if (!arguments.is_object()) throw ScriptJsonError("the arguments are not a JSON object");
  ScriptFields::Of(*this).Fill(arguments);
  OnParsed();
}
