/*
 * Turns dumped component values into small JSON objects. Entities and rotations are copied field
 * by field, while an object value first goes through Resolve, which finds its engine::Object, and
 * then through DisplayText. When no object is found, the value's type name is written instead.
 */
#include "devtools/snapshot/SnapshotConverters.h"

#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "core/camera/ICameraController.h"
#include "core/views/ViewController.h"
#include "core/world_ui/ContextUIObject.h"
#include "framework/utils/TypeName.h"
#include "framework/utils/grid/IObjectGridView.h"
#include "game/map/chapters/DialogueSO.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using ObjectOf = const engine::Object* (*)(const void* address);

// The address must be that of a T, since a void pointer carries no type to check. The dynamic_cast
// then reaches the engine::Object part even when T is an interface unrelated to it, and gives null
// when the object has none.
template <class T>
const engine::Object* Cast(const void* address) {
  return dynamic_cast<const engine::Object*>(static_cast<const T*>(address));
}

// The classes that components name by name only; a class missing here shows
// its name.
const engine::Object* Resolve(const DumpValue& value) {
  static const std::unordered_map<std::string_view, ObjectOf> kClasses = {
      {"engine::GameObject", &Cast<engine::GameObject>},
      {"physics::Rigidbody2D", &Cast<physics::Rigidbody2D>},
      {"ViewController", &Cast<ViewController>},
      {"ContextUIObject", &Cast<ContextUIObject>},
      {"DialogueSO", &Cast<DialogueSO>},
      {"IObjectGridView", &Cast<IObjectGridView>},
      {"ICameraController", &Cast<ICameraController>},
  };
  // A pointer that is already typed wins; the table is searched only for values that carry just an
  // address and a type name.
  if (value.object != nullptr) return value.object;
  auto it = kClasses.find(value.typeName);
  return it == kClasses.end() ? nullptr : it->second(value.address);
}

}  // namespace

Json EntityConverter::Write(const DumpValue& value) const { return Json{{"index", value.index}}; }

// A component "Mover" on the object "Door" gives "Door (Mover)". A component without a game object
// falls through to its bare type, taken from the object's runtime class.
std::string SceneObjectConverter::DisplayText(const engine::Object& object) {
  if (const auto* go = dynamic_cast<const engine::GameObject*>(&object)) return go->name();
  const std::string type = SimpleTypeName(typeid(object));
  if (const auto* component = dynamic_cast<const engine::Component*>(&object))
    if (const engine::GameObject* go = component->gameObject()) return go->name() + " (" + type + ")";
  return type;
}

Json SceneObjectConverter::Write(const DumpValue& value) const {
  const engine::Object* object = Resolve(value);
  return Json{{"value", object != nullptr ? DisplayText(*object) : std::string(value.typeName)}};
}

Json QuaternionConverter::Write(const DumpValue& value) const {
  return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}};
}
