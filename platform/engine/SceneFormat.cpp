/*
 * Turns JSON scene and template files into trees of GameObjects. A file is located, parsed and
 * cached by Load, then handed to a SceneBuild, which works in two passes: BuildRoot creates
 * inactive objects and sets plain values, and Finish resolves what needs the other objects of the
 * file, namely references, event calls and active flags below the roots. The caller activates the
 * roots last, when nothing can fail any more. A nested template gets a SceneBuild of its own, with
 * its own ids, that shares the stack used to detect cycles. Errors inside a build travel as
 * FormatError and come out of the SceneFormat methods as an error string, after the objects
 * already made are destroyed. Install connects all this to the engine's scene and template
 * lookups.
 */
#include "platform/engine/SceneFormat.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprites.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/WholeFile.h"

namespace engine {

using nlohmann::json;

// A parsed file. Load hands it out as const and keeps it in the cache, so one Document serves many
// builds; a build copies the JSON it has to keep for later.
struct SceneFormat::Document {
  std::string label;  // "Templates/UI/Button.json"
  json root;
};

namespace {

// Carries a complete message from deep inside a build to the SceneFormat method that started it.
// It does not derive from std::exception, so every handler that must stop it needs a catch clause
// of its own.
struct FormatError {
  std::string message;
};

// Accepts a path with or without the folder: "UI/Button" and "Templates/UI/Button" both give
// "Templates/UI/Button". The extension is left off because Locate and Load supply it.
std::string TemplateResource(const std::string& path) {
  constexpr std::string_view prefix = "Templates/";
  if (path.starts_with(prefix)) return path;
  return std::string(prefix) + path;
}

// Event calls on the object itself rather than on one of its components.
class GameObjectCalls final : public Reflectable {
  ENGINE_REFLECT(GameObjectCalls)
  explicit GameObjectCalls(GameObject* object) : object_(object) {}
  // The event may fire long after the scene was built, so the object is fetched through the Ref on
  // each call and nothing happens once it is gone.
  void SetActive(bool active) {
    if (GameObject* o = object_.get()) o->SetActive(active);
  }

 private:
  Ref<GameObject> object_;
};

// The names an event call may use when its "component" is "GameObject". ResolveCalls looks methods
// up here, so a new method on this class cannot be reached from a file until it is added to the
// table.
const FieldTable<GameObjectCalls>& GameObjectCalls::Fields() {
  static const FieldTable<GameObjectCalls> table =
      FieldTable<GameObjectCalls>().Method("SetActive", &GameObjectCalls::SetActive);
  return table;
}

// Reads "#RRGGBB" or "#RRGGBBAA" in either letter case. "#FF8000" gives 255, 128, 0 and the preset
// alpha of 255. On failure `out` is left untouched, so the caller can go on to try another
// notation.
bool ParseHexColor(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  // Runs once per pair of digits: a length of 7 stops after i = 2, as 3 * 2 + 1 is no longer below
  // 7, and a length of 9 also fills v[3].
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    unsigned channel = 0;
    for (size_t k = 0; k < 2; ++k) {
      const char c = text[1 + i * 2 + k];
      channel <<= 4;
      if (c >= '0' && c <= '9')
        channel |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        channel |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        channel |= static_cast<unsigned>(c - 'A' + 10);
      else
        return false;
    }
    v[i] = channel;
  }
  out = {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
         static_cast<uint8_t>(v[3])};
  return true;
}

// Quotes a value in an error message without flooding it: text over 40 characters is cut to 37
// plus "...", which makes 40 again.
std::string Short(const json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

}  // namespace

// One file being built: its objects by id, and what waits for every object
// of the file to exist (references, event calls).
class SceneBuild {
 public:
  // `stack` is held by reference and shared with the builds of nested templates, so the caller has
  // to keep it alive longer than this object.
  SceneBuild(SceneFormat& format, std::string label, std::vector<std::string>& stack)
      : format_(format), label_(std::move(label)), stack_(stack) {}

  // Builds one root (inactive; its wanted flag in `active`). Everything it
  // made is destroyed when it throws.
  GameObject* BuildRoot(const json& object, GameObject* parent, bool& active) {
    // The empty parent path is what marks a root further down: it selects the "(root)" wording,
    // forbids deferring and decides who cleans up after a failure.
    return BuildObject(object, parent, "", active);
  }
  // References and calls, once every object of the file exists; then the
  // active flags below the roots.
  void Finish() {
    for (const PendingField& p : fields_) ResolveField(p);
    for (const PendingCalls& p : calls_) ResolveCalls(p);
    // A child is recorded after everything below it, so walking backwards sets a parent's flag
    // before those of its children. Deferred children left a null entry, and an object may have
    // gone meanwhile; both are skipped.
    for (auto it = activeFlags_.rbegin(); it != activeFlags_.rend(); ++it)
      if (GameObject* o = it->first.get()) o->SetActive(it->second);
  }

 private:
  struct PendingField {
    ComponentType::Handle target;
    // Points into the component type's field table, which therefore has to stay in place until
    // Finish has run.
    const FieldInfo* field;
    json value;
    std::string where;
  };
  struct PendingCalls {
    // A raw pointer to the event inside its component, so the component must not be destroyed
    // between AddOrChangeComponent and Finish.
    EventBase* event;
    json calls;
    std::string where;
  };

  [[noreturn]] void Fail(const std::string& where, const std::string& why) const {
    throw FormatError{label_ + ": " + where + ": " + why};
  }

  [[noreturn]] void Expect(const std::string& where, const char* what, const json& v) const {
    Fail(where, std::string("expected ") + what + ", got " + Short(v));
  }

  // ApplyOverrides cuts off the closing quote to extend the path, so this text has to keep ending
  // in one.
  static std::string ObjectWhere(const std::string& path) { return "object \"" + path + "\""; }

  // Builds one object and, by recursion, its children. The object is returned inactive, with the
  // state the file wants in `active`, because references and calls are not resolved yet. Returns
  // null only when the entry was deferred. Values are read with operator[] on const JSON, which
  // requires the key to exist, hence a contains() before each access.
  GameObject* BuildObject(const json& o, GameObject* parent, const std::string& parentPath, bool& active) {
    const std::string here = parentPath.empty() ? std::string("(root)") : parentPath;
    if (!o.is_object()) Fail(ObjectWhere(here), "an object must be a JSON object, not " + Short(o));
    static const char* const kKeys[] = {"name",  "id",   "active",     "layer",    "tag",      "position",  "rotation",
                                        "scale", "rect", "components", "children", "template", "overrides", "deferred"};
    // Rejecting unknown keys makes a misspelt one an error instead of a setting that is silently
    // ignored. A new key has to be added to kKeys as well.
    for (const auto& [key, value] : o.items()) {
      bool known = false;
      for (const char* k : kKeys) known = known || key == k;
      if (!known) Fail(ObjectWhere(here), "unknown key \"" + key + "\"");
    }
    if (o.contains("deferred") && Defer(o, parent, parentPath)) return nullptr;
    std::string name;
    if (o.contains("name")) {
      if (!o["name"].is_string()) Fail(ObjectWhere(here), "\"name\" must be a string");
      name = o["name"].get<std::string>();
    }
    active = true;
    if (o.contains("active")) {
      if (!o["active"].is_boolean()) Fail(ObjectWhere(here), "\"active\" must be true or false");
      active = o["active"].get<bool>();
    }

    GameObject* object = nullptr;
    std::string path;
    if (o.contains("template")) {
      if (!o["template"].is_string()) Fail(ObjectWhere(here), "\"template\" must be a path");
      const std::string templatePath = o["template"].get<std::string>();
      path = parentPath.empty() ? (name.empty() ? templatePath : name) : parentPath + "/" + name;
      bool templateActive = true;
      // The nested build has already run its own Finish when this returns, so the template's
      // references and calls are in place before this entry changes anything. The root comes back
      // inactive, like an object created here.
      object = Instantiate(templatePath, parent, ObjectWhere(path), templateActive);
      if (!name.empty()) object->SetName(name);
      path = parentPath.empty() ? object->name() : parentPath + "/" + object->name();
      // An "active" in the entry wins over the template's own; without one, the template's value
      // carries through. An override on the instance itself can still replace either, further
      // down.
      if (!o.contains("active")) active = templateActive;
    } else {
      if (o.contains("overrides")) Fail(ObjectWhere(here), "\"overrides\" belong to template instances");
      if (name.empty()) Fail(ObjectWhere(here), "an object needs a \"name\"");
      path = parentPath.empty() ? name : parentPath + "/" + name;
      object = GameObject::Create(name, parent);
      // Keeps the object inactive while its components are added and filled; the flag the file
      // asks for is applied only after references are resolved.
      object->SetActive(false);
    }
    try {
      const std::string where = ObjectWhere(path);
      if (o.contains("id")) {
        if (!o["id"].is_string() || o["id"].get<std::string>().empty())
          Fail(where, "\"id\" must be a non-empty string");
        const std::string id = o["id"].get<std::string>();
        // Ids are unique per build, and a scene's roots share one build, so they can refer to each
        // other. Ids inside a template instance belong to the nested build and may repeat here.
        if (!ids_.emplace(id, object).second) Fail(where, "the id \"" + id + "\" is used twice");
      }
      if (o.contains("layer")) {
        // A value that is not a string becomes -1 and ends in the same error as an unknown layer
        // name.
        const int32_t layer = o["layer"].is_string() ? Layers::NameToLayer(o["layer"].get<std::string>()) : -1;
        if (layer < 0) Fail(where, "\"layer\" must name a layer, such as \"Default\" or \"UI\"");
        object->SetLayer(layer);
      }
      if (o.contains("tag")) {
        if (!o["tag"].is_string()) Fail(where, "\"tag\" must be a string");
        object->SetTag(o["tag"].get<std::string>());
      }
      // With two numbers, z falls back to 0 for a position but to 1 for a scale, so "scale": [2,
      // 2] leaves depth unscaled.
      if (o.contains("position")) object->SetLocalPosition(ReadVec3(o["position"], 0, where, "position"));
      if (o.contains("scale")) object->SetLocalScale(ReadVec3(o["scale"], 1, where, "scale"));
      if (o.contains("rotation")) {
        if (!o["rotation"].is_number()) Fail(where, "\"rotation\" must be degrees");
        object->SetLocalRotation(o["rotation"].get<float>());
      }
      if (o.contains("rect")) {
        // A copy, since the document is shared and const. Naming the component turns the short
        // "rect" form into an ordinary component entry, and `true` makes it fill a RectTransform
        // that is already there.
        json rect = o["rect"];
        if (!rect.is_object()) Fail(where, "\"rect\" must be an object of RectTransform fields");
        rect["component"] = "RectTransform";
        AddOrChangeComponent(*object, rect, where, true);
      }
      if (o.contains("components")) {
        if (!o["components"].is_array()) Fail(where, "\"components\" must be an array");
        // Passing `false` adds a new component for every entry, even if the object already has one
        // of that type; changing a template's component is done through "overrides".
        for (const json& c : o["components"]) AddOrChangeComponent(*object, c, where, false);
      }
      if (o.contains("children")) {
        if (!o["children"].is_array()) Fail(where, "\"children\" must be an array");
        for (const json& child : o["children"]) {
          bool childActive = true;
          GameObject* made = BuildObject(child, object, path, childActive);
          // Only noted here: a later sibling or a reference may still fail, and the flag is
          // applied by Finish.
          activeFlags_.emplace_back(made, childActive);
        }
      }
      if (o.contains("overrides")) ApplyOverrides(*object, o["overrides"], where, active);
    } catch (...) {
      // A build's root takes what was made below it along; children go
      // with their root.
      if (parentPath.empty() && object->IsAlive()) object->engine().DestroyImmediate(object);
      // Below the root the exception just passes upwards, until the root's own handler destroys
      // the whole tree.
      throw;
    }
    return object;
  }

  // Leaves a template instance for whoever owns its parent to build when it
  // needs it; false when it is built now (a format that was not installed
  // is not there to build it later).
  bool Defer(const json& o, GameObject* parent, const std::string& parentPath) {
    // Expects "deferred" to be present, which BuildObject checks before calling.
    const std::string here = parentPath.empty() ? std::string("(root)") : parentPath;
    if (!o["deferred"].is_boolean()) Fail(ObjectWhere(here), "\"deferred\" must be true or false");
    if (!o["deferred"].get<bool>()) return false;
    if (!parent || parentPath.empty()) Fail(ObjectWhere(here), "a deferred object must be a child");
    if (!o.contains("name") || !o["name"].is_string() || o["name"].get<std::string>().empty())
      Fail(ObjectWhere(here), "a deferred object needs a \"name\"");
    const std::string name = o["name"].get<std::string>();
    const std::string where = ObjectWhere(parentPath + "/" + name);
    if (!o.contains("template") || !o["template"].is_string())
      Fail(where, "a deferred object must be a template instance");
    // Nothing else in the file can reach it before it is built.
    if (o.contains("id")) Fail(where, "a deferred object cannot have an \"id\"");
    const std::string templatePath = o["template"].get<std::string>();
    // Checked now so that a wrong path fails while the scene loads, not at some later moment when
    // the object is first needed.
    if (!format_.HasTemplate(templatePath))
      Fail(where, "No file " + TemplateResource(templatePath) + ".json in the resources");
    // The builder may outlive the format, so it holds a weak pointer and checks it when it runs.
    // self_ is set only by Install; without it the entry is built at once by the normal path.
    std::weak_ptr<SceneFormat> format = format_.self_;
    if (format.expired()) return false;
    json entry = o;
    // The later build treats this entry as a root. With the key still there it would try to defer
    // again and fail, since a root cannot be deferred.
    entry.erase("deferred");
    DeferredObject::Builder build = [format, entry = std::move(entry), label = label_](GameObject& at,
                                                                                       std::string& error) {
      std::shared_ptr<SceneFormat> live = format.lock();
      if (!live) {
        error = label + ": the scene format is gone";
        return static_cast<GameObject*>(nullptr);
      }
      // Starts a fresh build with the entry as its root and `at` as its parent. The label goes
      // along so that errors still name the file the entry came from.
      return live->BuildObjectIn(entry, label, &at, error);
    };
    format_.engine_.scenes().Defer(DeferredObject(*parent, name, std::move(build)));
    return true;
  }

  // Builds a template below `parent` in a nested SceneBuild, finished before it returns. `where`
  // describes the entry asking for it, for error messages, and `active` receives the flag the
  // template's root wants.
  GameObject* Instantiate(const std::string& templatePath, GameObject* parent, const std::string& where, bool& active) {
    for (const std::string& open : stack_)
      if (open == templatePath) {
        std::string chain;
        // Shows the whole route: with "A" and "B" open and "A" asked for again, the message reads
        // "A -> B -> A".
        for (const std::string& s : stack_) chain += s + " -> ";
        Fail(where, "template cycle: " + chain + templatePath);
      }
    std::string error;
    auto doc = format_.Load(TemplateResource(templatePath), error);
    if (!doc) Fail(where, error);
    if (!doc->root.is_object() || !doc->root.contains("object"))
      throw FormatError{doc->label + ": a template file needs an \"object\" (instantiated by " + label_ + ", " + where +
                        ")"};
    stack_.push_back(templatePath);
    SceneBuild inner(format_, doc->label, stack_);
    GameObject* root = nullptr;
    try {
      root = inner.BuildRoot(doc->root["object"], parent, active);
      try {
        // From here BuildRoot's own cleanup no longer applies, as it has returned, so a failing
        // Finish has to destroy the root explicitly.
        inner.Finish();
      } catch (...) {
        root->engine().DestroyImmediate(root);
        throw;
      }
    } catch (const FormatError& e) {
      stack_.pop_back();
      // The innermost level adds who asked for the template; outer levels see the marker and pass
      // the message on, so a deep nesting does not pile up a chain of suffixes.
      if (e.message.find("(instantiated by ") != std::string::npos) throw;
      throw FormatError{e.message + " (instantiated by " + label_ + ", " + where + ")"};
    }
    stack_.pop_back();
    return root;
  }

  // Changes an instance after its template is complete. References in an override are queued in
  // this build, so "#id" means an id of the file holding the override, not of the template. Event
  // calls are added after those the template already registered.
  void ApplyOverrides(GameObject& instance, const json& overrides, const std::string& where, bool& instanceActive) {
    if (!overrides.is_array()) Fail(where, "\"overrides\" must be an array");
    for (const json& entry : overrides) {
      if (!entry.is_object()) Fail(where, "an override must be an object");
      GameObject* target = &instance;
      std::string targetWhere = where;
      if (entry.contains("object")) {
        if (!entry["object"].is_string()) Fail(where, "an override's \"object\" must be a path below the instance");
        const std::string sub = entry["object"].get<std::string>();
        if (!sub.empty()) {
          target = instance.Find(sub);
          if (!target) Fail(where, "the override names \"" + sub + "\", which the template does not have");
          // Replaces the closing quote: object "Menu/Play" with the sub-path "Label" becomes
          // object "Menu/Play/Label".
          targetWhere = where.substr(0, where.size() - 1) + "/" + sub + "\"";
        }
      }
      // Works on a copy from which the keys handled here are removed, because AddOrChangeComponent
      // rejects whatever is not a field of the component.
      json fields = entry;
      fields.erase("object");
      if (fields.contains("active")) {
        if (!fields["active"].is_boolean()) Fail(targetWhere, "\"active\" must be true or false");
        // The instance's own flag is handed back, since the caller applies it later and would
        // overwrite a direct change. Objects below it had their flags set by the nested Finish, so
        // changing them directly lasts.
        if (target == &instance)
          instanceActive = fields["active"].get<bool>();
        else
          target->SetActive(fields["active"].get<bool>());
        fields.erase("active");
      }
      if (fields.contains("component")) {
        AddOrChangeComponent(*target, fields, targetWhere, true);
      } else if (!fields.empty()) {
        Fail(targetWhere, "an override with fields needs a \"component\"");
      }
    }
  }

  // Adds a component, or (change) fills the object's existing one of that
  // type, adding it when there is none.
  void AddOrChangeComponent(GameObject& object, const json& c, const std::string& where, bool change) {
    if (!c.is_object() || !c.contains("component") || !c["component"].is_string())
      Fail(where, "a component needs a \"component\" type name, not " + Short(c));
    const std::string typeName = c["component"].get<std::string>();
    const ComponentType* type = TypeRegistry::Global().Find(typeName);
    if (!type) Fail(where, "unknown component type \"" + typeName + "\"");
    ComponentType::Handle h;
    if (change) h = type->find(object);
    if (!h.component) h = type->add(object);
    const std::string componentWhere = where + ", component " + typeName;
    // All keys are checked before any field is set. The loop below goes by the type's table and
    // would never notice a key that is not in it.
    for (const auto& [key, value] : c.items()) {
      if (key == "component" || key == "enabled") continue;
      if (!type->fields->Find(key)) Fail(componentWhere, "unknown field \"" + key + "\"");
    }
    if (c.contains("enabled")) {
      // The switch exists only on Behaviour, so "enabled" on any other component is an error even
      // when its value is a proper boolean.
      auto* b = dynamic_cast<Behaviour*>(h.component);
      if (!b || !c["enabled"].is_boolean()) Fail(componentWhere, "\"enabled\" takes true or false, on behaviours");
      b->SetEnabled(c["enabled"].get<bool>());
    }
    // Fields in the table's order, so that what a setter reads (a pivot for
    // offsets) is already in place whatever order the file lists them in.
    for (const FieldInfo& field : type->fields->fields()) {
      if (!c.contains(field.name)) continue;
      const json& value = c[field.name];
      const std::string fieldWhere = componentWhere + ", field \"" + field.name + "\"";
      if (field.kind == FieldKind::Event) {
        if (!value.is_array()) Fail(fieldWhere, "an event takes a list of calls");
        // Calls may target objects that come later in the file, so the event and a copy of its
        // JSON wait for Finish.
        calls_.push_back({field.event(const_cast<void*>(h.fields->fieldSelf())), value, fieldWhere});
        continue;
      }
      if (field.readOnly) Fail(fieldWhere, "the field is read-only");
      if (NeedsObjects(field.kind, field.elementKind)) {
        fields_.push_back({h, &field, value, fieldWhere});
        continue;
      }
      FieldValue v = Parse(field.kind, field.elementKind, field.enumInfo, value, fieldWhere);
      if (!type->fields->Set(const_cast<void*>(h.fields->fieldSelf()), field, v))
        Fail(fieldWhere, "the value " + Short(value) + " was refused");
    }
  }

  // True for single references and lists of them. Parse cannot produce these, and ids_ is complete
  // only when the whole file has been walked, so such fields wait for ResolveField.
  static bool NeedsObjects(FieldKind kind, FieldKind element) {
    return kind == FieldKind::Object || (kind == FieldKind::List && element == FieldKind::Object);
  }

  Vec3 ReadVec3(const json& v, float defaultZ, const std::string& where, const char* what) const {
    if (!v.is_array() || (v.size() != 2 && v.size() != 3))
      Fail(where, std::string("\"") + what + "\" must be [x, y] or [x, y, z]");
    for (const json& e : v)
      if (!e.is_number()) Fail(where, std::string("\"") + what + "\" must hold numbers");
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : defaultZ};
  }

  std::vector<float> Numbers(const json& v, size_t minCount, size_t maxCount, const std::string& where) const {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
      Fail(where, "expected " + std::to_string(minCount) +
                      (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " + Short(v));
    std::vector<float> out;
    for (const json& e : v) {
      if (!e.is_number()) Fail(where, "expected numbers, got " + Short(v));
      out.push_back(e.get<float>());
    }
    return out;
  }

  // Converts JSON to the exact kind a field or method argument declares, or throws with `where` in
  // the message. `element` matters only for lists, and `enums` for enums and lists of them. Object
  // references are not handled here; they go through ParseObject.
  FieldValue Parse(FieldKind kind, FieldKind element, const EnumInfo* enums, const json& v,
                   const std::string& where) const {
    auto expect = [&](const char* what) { Expect(where, what, v); };
    switch (kind) {
      case FieldKind::Int32: {
        if (!v.is_number_integer()) expect("a whole number");
        const auto n = v.get<int64_t>();
        // The parser stores non-negative whole numbers as unsigned, so even 5 enters this branch
        // and passes the inner test. The unsigned comparison is needed because
        // 18446744073709551615 would turn into -1 as int64_t and look valid; 3000000000 and
        // -3000000000 are both refused.
        if (v.is_number_unsigned() || n < std::numeric_limits<int32_t>::min() ||
            n > std::numeric_limits<int32_t>::max()) {
          if (!(v.is_number_unsigned() &&
                v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())))
            expect("a 32-bit whole number");
        }
        return FieldValue(static_cast<int32_t>(n));
      }
      case FieldKind::Int64:
        // Only unsigned values can exceed the range here: 9223372036854775808 is still an integer
        // to the parser, but one more than int64_t holds.
        if (!v.is_number_integer() ||
            (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())))
          expect("a 64-bit whole number");
        return FieldValue(v.get<int64_t>());
      case FieldKind::Float:
        if (!v.is_number()) expect("a number");
        return FieldValue(v.get<float>());
      case FieldKind::Double:
        if (!v.is_number()) expect("a number");
        return FieldValue(v.get<double>());
      case FieldKind::Bool:
        if (!v.is_boolean()) expect("true or false");
        return FieldValue(v.get<bool>());
      case FieldKind::String:
        if (!v.is_string()) expect("a string");
        return FieldValue(v.get<std::string>());
      case FieldKind::Enum: {
        if (v.is_number_integer()) {
          const auto n = v.get<int64_t>();
          if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            expect("an enum value");
          return FieldValue(EnumValue{static_cast<int32_t>(n), enums});
        }
        if (!v.is_string()) expect("an enum name or integer");
        if (enums)
          if (auto value = enums->ValueOf(v.get<std::string>())) return FieldValue(EnumValue{*value, enums});
        // Lists the accepted names in the error, so whoever edits the file can pick one without
        // looking at the code.
        std::string names;
        if (enums)
          for (const auto& [n, value] : enums->values) names += (names.empty() ? "" : ", ") + n;
        Fail(where, "unknown value " + Short(v) + (names.empty() ? "" : " (one of " + names + ")"));
      }
      case FieldKind::Color: {
        Color c;
        if (v.is_string() && ParseHexColor(v.get<std::string>(), c)) return FieldValue(c);
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
          int channels[4] = {0, 0, 0, 255};
          for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number_integer() || v[i].get<int>() < 0 || v[i].get<int>() > 255)
              expect("a colour \"#RRGGBB[AA]\" or [r, g, b(, a)] of 0 to 255");
            channels[i] = v[i].get<int>();
          }
          return FieldValue(Color{static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                                  static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3])});
        }
        // Calls Expect directly because it is [[noreturn]]; the lambda is not, and the compiler
        // would see this case running on into the next.
        Expect(where, "a colour \"#RRGGBB[AA]\" or [r, g, b(, a)] of 0 to 255", v);
      }
      case FieldKind::Sprite:
        if (v.is_null()) return FieldValue(SpritePtr());
        if (!v.is_string()) expect("a sprite reference");
        return FieldValue(Sprites::Of(format_.engine_).Get(v.get<std::string>()));
      case FieldKind::Template:
        if (v.is_null()) return FieldValue(TemplateRef{});
        if (!v.is_string()) expect("a template path");
        // Stores just the path; the template is not loaded or looked up at this point.
        return FieldValue(TemplateRef{v.get<std::string>()});
      case FieldKind::Vec2: {
        auto n = Numbers(v, 2, 2, where);
        return FieldValue(Vec2{n[0], n[1]});
      }
      case FieldKind::Vec3: {
        auto n = Numbers(v, 2, 3, where);
        return FieldValue(Vec3{n[0], n[1], n.size() == 3 ? n[2] : 0});
      }
      case FieldKind::Vec4: {
        auto n = Numbers(v, 4, 4, where);
        return FieldValue(Vec4{n[0], n[1], n[2], n[3]});
      }
      case FieldKind::List: {
        if (!v.is_array()) expect("a list");
        FieldValue::List list;
        // Elements get Absent as their own element kind, so a list inside a list fails as soon as
        // the inner one has an entry. The index is added to `where`, giving for example field
        // "points"[2].
        for (size_t i = 0; i < v.size(); ++i)
          list.push_back(Parse(element, FieldKind::Absent, enums, v[i], where + "[" + std::to_string(i) + "]"));
        return FieldValue(std::move(list));
      }
      case FieldKind::FloatArray: {
        std::vector<float> out;
        if (!v.is_array()) expect("a list of numbers");
        for (const json& e : v) {
          if (!e.is_number()) expect("a list of numbers");
          out.push_back(e.get<float>());
        }
        return FieldValue(std::move(out));
      }
      case FieldKind::ParticleGradient: {
        // One colour, or {"min": colour, "max": colour} for a pick between two.
        ParticleColorGradient g;
        if (v.is_object()) {
          if (!v.contains("min") || !v.contains("max") || v.size() != 2)
            expect("a colour or {\"min\": colour, \"max\": colour}");
          g.mode = ParticleColorGradient::Mode::TwoColors;
          // Dereferencing is valid because the Color case either returns a Color or throws.
          g.colorMin = *Parse(FieldKind::Color, FieldKind::Absent, nullptr, v["min"], where + ".min").get<Color>();
          g.colorMax = *Parse(FieldKind::Color, FieldKind::Absent, nullptr, v["max"], where + ".max").get<Color>();
        } else {
          // A single colour fills both ends, and the mode keeps its default.
          g.colorMin = g.colorMax = *Parse(FieldKind::Color, FieldKind::Absent, nullptr, v, where).get<Color>();
        }
        return FieldValue(g);
      }
      case FieldKind::Object:
      case FieldKind::Absent:
      case FieldKind::Event: break;
    }
    Fail(where, "this field cannot be set from a file");
  }

  // Resolves "#id" or "#id/child". For "#menu/Buttons/Play" the id is "menu", and Find gets
  // "Buttons/Play" from that object on. This is also how to reach inside a template instance,
  // whose own ids are not visible here. A bare "#" is refused by the length check.
  GameObject* Lookup(const json& v, const std::string& where) const {
    if (!v.is_string() || !v.get<std::string>().starts_with("#") || v.get<std::string>().size() < 2)
      Fail(where, "expected a reference \"#id\" or \"#id/child\", got " + Short(v));
    const std::string ref = v.get<std::string>().substr(1);
    const size_t slash = ref.find('/');
    const std::string id = ref.substr(0, slash);
    auto it = ids_.find(id);
    if (it == ids_.end()) Fail(where, "no object of this file has the id \"" + id + "\"");
    GameObject* object = it->second.get();
    if (!object) Fail(where, "the object \"" + id + "\" is gone");
    if (slash != std::string::npos) {
      GameObject* below = object->Find(ref.substr(slash + 1));
      if (!below) Fail(where, "\"#" + ref + "\" names no object below \"" + id + "\"");
      object = below;
    }
    return object;
  }

  // A JSON null is a valid, empty reference. Otherwise `resolve` picks from the object found what
  // the field's type asks for, such as a component; finding none is an error rather than a null
  // reference.
  FieldValue ParseObject(const std::function<Object*(GameObject&)>& resolve, const json& v,
                         const std::string& where) const {
    if (v.is_null()) return FieldValue(static_cast<Object*>(nullptr));
    GameObject* object = Lookup(v, where);
    Object* target = resolve ? resolve(*object) : nullptr;
    if (!target) Fail(where, Short(v) + " has no component of the type this field takes");
    return FieldValue(target);
  }

  // Runs from Finish, when ids_ is complete. A list is assembled in full and set in one go, so one
  // bad element leaves the field as it was.
  void ResolveField(const PendingField& p) const {
    FieldValue value;
    if (p.field->kind == FieldKind::Object) {
      value = ParseObject(p.field->resolve, p.value, p.where);
    } else {
      if (!p.value.is_array()) Fail(p.where, "expected a list of references, got " + Short(p.value));
      FieldValue::List list;
      for (size_t i = 0; i < p.value.size(); ++i)
        list.push_back(ParseObject(p.field->resolve, p.value[i], p.where + "[" + std::to_string(i) + "]"));
      value = FieldValue(std::move(list));
    }
    if (!p.target.fields->fieldTable().Set(const_cast<void*>(p.target.fields->fieldSelf()), *p.field, value))
      Fail(p.where, "the reference " + Short(p.value) + " was refused");
  }

  // Turns each JSON call into a PersistentCall, in file order. Component and method are looked up
  // now, so a wrong name fails the load instead of the moment the event fires.
  void ResolveCalls(const PendingCalls& p) const {
    for (size_t i = 0; i < p.calls.size(); ++i) {
      const json& call = p.calls[i];
      const std::string where = p.where + ", call " + std::to_string(i);
      if (!call.is_object() || !call.contains("target") || !call.contains("method") || !call["method"].is_string() ||
          !call.contains("component") || !call["component"].is_string())
        Fail(where, "a call needs a \"target\", a \"component\" and a \"method\"");
      for (const auto& [key, value] : call.items())
        if (key != "target" && key != "component" && key != "method" && key != "argument")
          Fail(where, "unknown key \"" + key + "\"");
      GameObject* object = Lookup(call["target"], where);
      const std::string typeName = call["component"].get<std::string>();
      const std::string methodName = call["method"].get<std::string>();
      PersistentCall pc;
      pc.method = methodName;
      const FieldTableBase* table = nullptr;
      // GameObject is not a component and has no entry to find on the object, so an adapter stands
      // in for it. This name is tested before the registry is asked.
      if (typeName == "GameObject") {
        auto adapter = std::make_shared<GameObjectCalls>(object);
        pc.target = Ref<Object>(object);
        pc.fields = adapter.get();
        // pc.fields is a plain pointer to the adapter; sharing ownership here keeps the adapter
        // alive as long as the call.
        pc.owned = adapter;
        table = &GameObjectCalls::Fields();
      } else {
        const ComponentType* type = TypeRegistry::Global().Find(typeName);
        if (!type) Fail(where, "unknown component type \"" + typeName + "\"");
        ComponentType::Handle h = type->find(*object);
        if (!h.component) Fail(where, Short(call["target"]) + " has no " + typeName);
        pc.target = Ref<Object>(h.component);
        pc.fields = h.fields;
        table = type->fields;
      }
      const MethodInfo* method = table->FindMethod(methodName);
      if (!method) Fail(where, typeName + " has no method \"" + methodName + "\"");
      // With an "argument" the call always passes that value, converted to the method's declared
      // kind. Without one, fixedArgument and argument keep their defaults.
      if (call.contains("argument")) {
        if (method->argumentKind == FieldKind::Absent) Fail(where, methodName + " takes no argument");
        pc.fixedArgument = true;
        if (method->argumentKind == FieldKind::Object)
          pc.argument = ParseObject(method->resolve, call["argument"], where);
        else
          pc.argument = Parse(method->argumentKind, method->elementKind, method->enumInfo, call["argument"], where);
      }
      p.event->AddPersistentCall(std::move(pc));
    }
  }

  SceneFormat& format_;
  std::string label_;
  // Paths of the templates being built, outermost first; owned by whoever started the outermost
  // build.
  std::vector<std::string>& stack_;
  // Ref rather than a raw pointer, so that Lookup can report an object that was destroyed during
  // the build.
  std::map<std::string, Ref<GameObject>> ids_;
  std::vector<PendingField> fields_;
  std::vector<PendingCalls> calls_;
  std::vector<std::pair<Ref<GameObject>, bool>> activeFlags_;
};

SceneFormat::SceneFormat(Engine& engine) : engine_(engine) {}

SceneFormat::~SceneFormat() = default;

// Registers the format as the fallback for scenes and templates. The callbacks hold shared
// pointers, so the format lives as long as the engine keeps them; since it refers to the engine in
// turn, the engine must outlive it.
std::shared_ptr<SceneFormat> SceneFormat::Install(Engine& engine) {
  auto format = std::make_shared<SceneFormat>(engine);
  // Enables deferred objects: Defer builds on the spot when this pointer is not set.
  format->self_ = format;
  engine.scenes().SetFallbackLoader([format](const std::string& name, Scene&) {
    std::string error;
    if (format->LoadScene(name, error)) return true;
    Log::Error(error);
    return false;
  });
  // Checks that a scene could be loaded without creating objects: the file must exist, parse and
  // have an "objects" array. The parsed document stays cached for the real load.
  engine.scenes().SetFallbackCheck([format](const std::string& name, std::string& error) {
    auto doc = format->Load("Scenes/" + name, error);
    if (doc && !(doc->root.is_object() && doc->root.contains("objects") && doc->root["objects"].is_array())) {
      error = doc->label + ": a scene file needs an \"objects\" array";
      return false;
    }
    return doc != nullptr;
  });
  engine.resources().SetTemplateFallback([format](const std::string& path) -> std::optional<TemplateFactory> {
    // No factory for a path without a file; the file's content is not looked at until the factory
    // runs, and errors in it are logged then.
    if (!format->HasTemplate(path)) return std::nullopt;
    return TemplateFactory([format, path](GameObject* parent) -> GameObject* {
      std::string error;
      GameObject* made = format->Instantiate(path, parent, error);
      if (!made) Log::Error(error);
      return made;
    });
  });
  return format;
}

bool SceneFormat::HasScene(const std::string& name) const {
  return engine_.resources().Locate("Scenes/" + name, {".json"}).has_value();
}

bool SceneFormat::HasTemplate(const std::string& path) const {
  return engine_.resources().Locate(TemplateResource(path), {".json"}).has_value();
}

// Finds, reads and parses a file, or returns null with `error` set. Only a successful parse is
// cached, so a file that failed is read again on the next call, while one that succeeded is served
// from memory as long as its entry stays.
std::shared_ptr<const SceneFormat::Document> SceneFormat::Load(const std::string& resourcePath, std::string& error) {
  const std::string label = resourcePath + ".json";
  auto file = engine_.resources().Locate(resourcePath, {".json"});
  if (!file) {
    error = "No file " + label + " in the resources";
    return nullptr;
  }
  // Keyed by the located file rather than the requested name, so a resource that resolves to
  // another file later gets its own entry.
  const std::string key = file->string();
  if (auto it = documents_.find(key); it != documents_.end()) return it->second;
  std::string text;
  if (!ReadFileText(*file, text)) {
    error = "Could not read " + label;
    return nullptr;
  }
  auto doc = std::make_shared<Document>();
  doc->label = label;
  try {
    doc->root = json::parse(text);
  } catch (const json::exception& e) {
    error = label + ": not valid JSON: " + e.what();
    return nullptr;
  }
  documents_[key] = doc;
  return doc;
}

// Loads all roots or none. They go through a single build, so references may cross from one root
// to another, and Finish runs after the last is made.
bool SceneFormat::LoadScene(const std::string& name, std::string& error) {
  auto doc = Load("Scenes/" + name, error);
  if (!doc) return false;
  if (!doc->root.is_object() || !doc->root.contains("objects") || !doc->root["objects"].is_array()) {
    error = doc->label + ": a scene file needs an \"objects\" array";
    return false;
  }
  std::vector<std::string> stack;
  SceneBuild build(*this, doc->label, stack);
  std::vector<std::pair<Ref<GameObject>, bool>> roots;
  try {
    for (const json& object : doc->root["objects"]) {
      bool active = true;
      GameObject* root = build.BuildRoot(object, nullptr, active);
      roots.emplace_back(root, active);
    }
    build.Finish();
  } catch (const FormatError& e) {
    error = e.message;
    // The root that failed was already destroyed by BuildRoot and never entered the list; this
    // removes the ones completed before it.
    for (auto& [root, active] : roots)
      if (GameObject* r = root.get()) engine_.DestroyImmediate(r);
    return false;
  } catch (const std::exception& e) {
    error = doc->label + ": " + e.what();
    for (auto& [root, active] : roots)
      if (GameObject* r = root.get()) engine_.DestroyImmediate(r);
    return false;
  }
  // Roots start only when the whole scene is wired. Activating one may destroy another, which is
  // why each is fetched through its Ref.
  for (auto& [root, active] : roots)
    if (GameObject* r = root.get()) r->SetActive(active);
  return true;
}

GameObject* SceneFormat::Instantiate(const std::string& path, GameObject* parent, std::string& error) {
  auto doc = Load(TemplateResource(path), error);
  if (!doc) return nullptr;
  return Build(doc->root, doc->label, parent, error);
}

GameObject* SceneFormat::InstantiateText(std::string_view text, const std::string& label, GameObject* parent,
                                         std::string& error) {
  // With exceptions switched off, the parser reports bad input as a discarded value. The text is
  // not cached.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = label + ": not valid JSON";
    return nullptr;
  }
  return Build(root, label, parent, error);
}

GameObject* SceneFormat::Build(const nlohmann::json& root, const std::string& label, GameObject* parent,
                               std::string& error) {
  if (!root.is_object() || !root.contains("object")) {
    error = label + ": a template file needs an \"object\"";
    return nullptr;
  }
  return BuildObjectIn(root["object"], label, parent, error);
}

// Builds one object as the root of a new build; used for whole templates and for deferred entries.
// On failure it returns null with `error` set and leaves nothing behind.
GameObject* SceneFormat::BuildObjectIn(const nlohmann::json& object, const std::string& label, GameObject* parent,
                                       std::string& error) {
  std::vector<std::string> stack;
  // Puts the file's own template on the stack so that a template instantiating itself is caught at
  // once. 10 is the length of "Templates/" and 15 adds ".json": "Templates/UI/Button.json" has 24
  // characters, so 9 remain, "UI/Button".
  if (label.starts_with("Templates/") && label.ends_with(".json")) stack.push_back(label.substr(10, label.size() - 15));
  SceneBuild build(*this, label, stack);
  GameObject* made = nullptr;
  bool active = true;
  try {
    made = build.BuildRoot(object, parent, active);
    build.Finish();
  } catch (const FormatError& e) {
    error = e.message;
    // `made` is still null if BuildRoot threw, as it cleaned up itself; this covers a failure in
    // Finish.
    if (made && made->IsAlive()) engine_.DestroyImmediate(made);
    return nullptr;
  } catch (const std::exception& e) {
    error = label + ": " + e.what();
    if (made && made->IsAlive()) engine_.DestroyImmediate(made);
    return nullptr;
  }
  // `made` cannot be null here: BuildObject returns null only for deferred entries, and deferring
  // a root throws.
  made->SetActive(active);
  return made;
}

}  // namespace engine
