/*
 * Turns the JSON text of a stored panel layout into typed property records and hands them to the
 * control module as its base panels. Load reads an asset and passes the text to Parse, which
 * builds one record per entry through the panel registry and the record's own field table. The
 * first faulty entry rejects the whole asset, so callers get a complete layout or null with an
 * error. Records are shared, not copied: a layout made from an asset returns the same objects the
 * asset holds.
 */
#include "ui/panels/UIBasePanels.h"

#include <limits>
#include <map>
#include <unordered_set>

#include "framework/utils/Json.h"
#include "framework/utils/JsonShown.h"
#include "platform/engine/Engine.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"

namespace {

// A JSON value as a field of the given kind; absent when it does not fit.
engine::FieldValue ValueFor(const engine::FieldInfo& field, const Json& value) {
  // JSON types are checked strictly for integers and loosely for floating point: 3 fits a Float
  // field, but 2.5 and even 3.0 are refused by an Int32 one. Whatever breaks out of the switch
  // ends as an absent value, which MakeProperties reports as an error.
  switch (field.kind) {
    case engine::FieldKind::Int32:
      if (value.is_number_integer()) return engine::FieldValue(value.get<int32_t>());
      break;
    case engine::FieldKind::Int64:
      if (value.is_number_integer()) return engine::FieldValue(value.get<int64_t>());
      break;
    case engine::FieldKind::Float:
      if (value.is_number()) return engine::FieldValue(value.get<float>());
      break;
    case engine::FieldKind::Double:
      if (value.is_number()) return engine::FieldValue(value.get<double>());
      break;
    case engine::FieldKind::Bool:
      if (value.is_boolean()) return engine::FieldValue(value.get<bool>());
      break;
    case engine::FieldKind::String:
      if (value.is_string()) return engine::FieldValue(value.get<std::string>());
      break;
    case engine::FieldKind::Enum:
      // As in scene files: a combination of flags has no name of its own.
      if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
          value.get<int64_t>() <= std::numeric_limits<int32_t>::max())
        return engine::FieldValue(engine::EnumValue{static_cast<int32_t>(value.get<int64_t>()), field.enumInfo});
      // "Top" for a priority field is looked up in the enum's names and becomes 1; an unknown name
      // falls through to absent.
      if (value.is_string() && field.enumInfo)
        if (auto v = field.enumInfo->ValueOf(value.get<std::string>()))
          return engine::FieldValue(engine::EnumValue{*v, field.enumInfo});
      break;
    default: break;
  }
  return {};
}

// Builds a record of the class the registry gives for the id and fills it by field name. Fields
// that are not listed keep their class defaults. On failure the half-filled record is dropped and
// `error` says why.
std::shared_ptr<UIPanelProperties> MakeProperties(const std::string& id, const Json& fields, std::string& error) {
  const UIViews::Entry* entry = UIViews::Find(id);
  if (!entry || entry->isPopup) {
    error = "the panel '" + id + "' is no panel of the registry";
    return nullptr;
  }
  // The cast yields null when the registered class is not a panel record, so this one test covers
  // both a wrong class and a non-object value.
  auto properties = std::dynamic_pointer_cast<UIPanelProperties>(entry->make());
  if (!properties || !fields.is_object()) {
    error = "the properties of the panel '" + id + "' are not an object";
    return nullptr;
  }
  for (const auto& [name, value] : fields.items()) {
    const engine::FieldInfo* field = properties->fieldTable().Find(name);
    const engine::FieldValue converted = field ? ValueFor(*field, value) : engine::FieldValue{};
    // An unknown name, a value of the wrong type and a refused Set all end in the same error.
    if (converted.absent() || !properties->Set(name, converted)) {
      error = "the panel '" + id + "' has no field '" + name + "' that takes " + JsonShown(value);
      return nullptr;
    }
  }
  return properties;
}

}  // namespace

std::shared_ptr<UIBasePanels> UIBasePanels::Parse(std::string_view text, const std::string& label, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value, which the next test turns
  // into an error.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("panels") || !root["panels"].is_array()) {
    error = label + ": not a panel base ({\"panels\": [...]})";
    return nullptr;
  }
  auto assets = std::make_shared<UIBasePanels>();
  std::unordered_set<std::string> seen;
  for (const Json& item : root["panels"]) {
    if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) {
      error = label + ": an entry without an id: " + JsonShown(item);
      return nullptr;
    }
    const std::string id = item["id"].get<std::string>();
    // Layout maps by id, so a second entry would silently replace the first; it is refused here
    // instead.
    if (!seen.insert(id).second) {
      error = label + ": the panel '" + id + "' is listed twice";
      return nullptr;
    }
    std::string fault;
    // An entry without "properties" is read as an empty object and gets a record of pure defaults.
    auto properties = MakeProperties(id, item.value("properties", Json::object()), fault);
    if (!properties) {
      error = label + ": " + fault;
      return nullptr;
    }
    assets->panels.push_back({id, std::move(properties)});
  }
  return assets;
}

std::shared_ptr<UIBasePanels> UIBasePanels::Load(const std::string& path, std::string& error) {
  static std::map<std::string, std::shared_ptr<UIBasePanels>> loaded;
  const engine::Resources& resources = engine::Engine::Current().resources();
  // The resource root is part of the key, so the same path under another root is loaded
  // separately.
  const std::string key = (resources.root() / path).string();
  if (auto it = loaded.find(key); it != loaded.end()) return it->second;
  const std::optional<std::string> text = resources.LoadText(path);
  if (!text) {
    error = "No panel base at " + path;
    return nullptr;
  }
  auto assets = Parse(*text, path, error);
  // Only successes are kept; after a failure the next call reads the asset again.
  if (assets) loaded.emplace(key, assets);
  return assets;
}

PanelLayout UIBasePanels::Layout() const {
  PanelLayout layout;
  for (const OverriddenPanelData& entry : panels) {
    // The function holds its own shared pointer, so the record outlives this object if the layout
    // does. It ignores the default clone it is offered.
    std::shared_ptr<UIPanelProperties> own = entry.properties;
    layout.insert_or_assign(entry.id, [own](PropertiesPtr) -> PropertiesPtr { return own; });
  }
  return layout;
}

void UIBasePanels::LoadBasePanels(bool showImmediately) const {
  // Without a control module the call does nothing.
  if (UIControlModule* control = UIManager::GetModule<UIControlModule>())
    control->SetBasePanels(Layout(), showImmediately);
}
