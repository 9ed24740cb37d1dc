/*
 * Matches JSON member names to a function's fields and reads each value into place through the
 * field's stored reader. The table holds raw pointers into the function object, so it must not
 * outlive that object.
 */
#include "framework/script/ScriptFields.h"

#include <cctype>
#include <exception>
#include <string>

#include "framework/script/AbstractVelkScriptFunction.h"

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

const ScriptFields::Field* ScriptFields::Find(std::string_view name) const {
  // The exact pass covers all fields first, so a name differing only in case cannot win by being
  // listed earlier.
  for (const Field& field : fields_)
    if (field.name == name) return &field;
  for (const Field& field : fields_)
    if (EqualsIgnoringCase(field.name, name)) return &field;
  return nullptr;
}

void ScriptFields::Fill(const Json& object) const {
  for (const auto& [name, value] : object.items()) {
    const Field* field = Find(name);
    if (field == nullptr) continue;
    try {
      field->read(value, field->target);
    } catch (const std::exception& e) {
      // Puts the member's name in the message; fields read before it keep their new values.
      throw ScriptJsonError(name + ": " + e.what());
    }
  }
}

ScriptFields ScriptFields::Of(AbstractVelkScriptFunction& function) {
  ScriptFields fields;
  function.DescribeFields(fields);
  return fields;
}
