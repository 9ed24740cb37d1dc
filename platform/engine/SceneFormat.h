#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class GameObject;

// Scenes and object templates as JSON files under the resource folder.
//
// A scene "Name" is "Scenes/Name.json": {"objects": [object, ...]}, its roots.
// A template "UI/Button" is "Templates/UI/Button.json": {"object": object}.
// An object:
//   {"name": "Panel", "id": "panel", "active": true,
//    "position": [x, y, z], "rotation": degrees, "scale": [x, y, z],
//    "rect": {RectTransform fields},
//    "components": [{"component": "Image", "enabled": true, <fields>}, ...],
//    "children": [object, ...]}
// or an instance of a template, with its own name, id, transform and rect,
// components and children added, and fields changed below it:
//   {"template": "UI/Button", "name": "Ok",
//    "overrides": [{"object": "Label", "component": "Text", "text": "OK"}]}
// A template instance below a root with "deferred": true is not built with
// its file: the scenes hold it as a DeferredObject for the code that owns its
// parent, which builds it when first needed. It has a name and no id, and
// its fields reach only objects of its own.
// Fields take the kinds of the component's field table: numbers, booleans,
// strings, enum names or integers, colours "#RRGGBB[AA]" or [r, g, b, a],
// sprite references, template paths, [x, y(, z, w)], lists as arrays, and
// object references "#id" or "#id/child/path" to objects of the same file
// (a component-typed field takes that object's component of its type). An
// event field takes a list of calls:
//   [{"target": "#label", "component": "Text", "method": "SetText", "argument": "Hi"}]
// ("component": "GameObject" reaches SetActive of the object itself); a call
// without "argument" passes the event's own value.
//
// Loading is all or nothing: a file with any fault (bad JSON, an unknown
// component type or field, a value of the wrong kind, a reference to nothing,
// a template cycle) builds nothing and names the file, the object and the fault.
class SceneFormat {
 public:
  explicit SceneFormat(Engine& engine);
  ~SceneFormat();

  // Makes scene files loadable through the engine's scenes by name and
  // template files instantiable through its resources by path.
  static std::shared_ptr<SceneFormat> Install(Engine& engine);

  bool HasScene(const std::string& name) const;
  bool HasTemplate(const std::string& path) const;
  // Builds the scene file's roots into the engine's active scene.
  bool LoadScene(const std::string& name, std::string& error);
  // A new copy of a template under `parent` (null: a root of the active scene).
  GameObject* Instantiate(const std::string& path, GameObject* parent, std::string& error);
  // The same from a template's text; `label` names it in errors.
  GameObject* InstantiateText(std::string_view text, const std::string& label, GameObject* parent, std::string& error);

 private:
  friend class SceneBuild;
  struct Document;
  std::shared_ptr<const Document> Load(const std::string& resourcePath, std::string& error);
  GameObject* Build(const nlohmann::json& root, const std::string& label, GameObject* parent, std::string& error);
  GameObject* BuildObjectIn(const nlohmann::json& object, const std::string& label, GameObject* parent,
                            std::string& error);

  Engine& engine_;
  // Set by Install, so that deferred objects can build once their file is done.
  std::weak_ptr<SceneFormat> self_;
  std::map<std::string, std::shared_ptr<const Document>> documents_;
};

}  // namespace engine
