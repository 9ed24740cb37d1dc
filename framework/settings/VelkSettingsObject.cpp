/*
 * Turns the JSON text of a settings resource into typed fields. FillFields parses the text, takes
 * the shared priority and then calls the derived class's ReadFields, which comes back here through
 * the Read overloads. Each overload looks its key up and assigns only when the JSON type fits, so
 * one bad member does not stop the others from loading.
 */
#include "framework/settings/VelkSettingsObject.h"

#include <limits>

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "platform/engine/Engine.h"

bool VelkSettingsObject::FillFields(const std::string& json) {
  // With exceptions off, malformed text gives a discarded value, which is not an object, so bad
  // syntax and a wrong top-level type leave through the same branch.
  Json object = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) {
    Dbg::LogError("The " + VisibleName() + " settings are not a JSON object; the fields keep their values");
    return false;
  }
  Read(object, "Priority", priority);
  ReadFields(object);
  return true;
}

namespace {

// The result points into `object` and is valid only as long as that object lives.
const Json* Member(const Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void WarnType(const std::string& settings, const char* key, const char* expected) {
  Dbg::LogWarning("The " + settings + " settings field \"" + key + "\" is not " + expected + "; it keeps its value");
}

}  // namespace

void VelkSettingsObject::Read(const Json& object, const char* key, bool& field) const {
  if (const Json* v = Member(object, key)) {
    if (v->is_boolean())
      field = v->get<bool>();
    else
      WarnType(VisibleName(), key, "a truth value");
  }
}

void VelkSettingsObject::Read(const Json& object, const char* key, int32_t& field) const {
  if (const Json* v = Member(object, key)) {
    // The range is tested in 64 bits before narrowing, so 3000000000 is refused instead of
    // wrapping. A number written as 5.0 is not an integer to the parser and is refused too.
    if (v->is_number_integer() && v->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
        v->get<int64_t>() <= std::numeric_limits<int32_t>::max())
      field = static_cast<int32_t>(v->get<int64_t>());
    else
      WarnType(VisibleName(), key, "a 32-bit whole number");
  }
}

void VelkSettingsObject::Read(const Json& object, const char* key, float& field) const {
  if (const Json* v = Member(object, key)) {
    // Whole numbers are accepted here as well.
    if (v->is_number())
      field = v->get<float>();
    else
      WarnType(VisibleName(), key, "a number");
  }
}

void VelkSettingsObject::Read(const Json& object, const char* key, std::string& field) const {
  if (const Json* v = Member(object, key)) {
    if (v->is_string())
      field = v->get<std::string>();
    else
      WarnType(VisibleName(), key, "a text");
  }
}

void VelkSettingsObject::Read(const Json& object, const char* key, std::vector<std::string>& field) const {
  if (const Json* v = Member(object, key)) {
    // Every element is checked first because the conversion below throws on one that is not a
    // string. A single wrong element rejects the whole list; an empty list passes and clears the
    // field.
    bool texts = v->is_array();
    if (texts)
      for (const Json& item : *v) texts = texts && item.is_string();
    if (texts)
      field = v->get<std::vector<std::string>>();
    else
      WarnType(VisibleName(), key, "a list of texts");
  }
}

std::optional<std::string> LoadSettingsText(const std::string& path) {
  return engine::Engine::Current().resources().LoadText(path);
}
