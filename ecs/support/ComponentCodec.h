#pragma once

#include "framework/utils/JsonFwd.h"

namespace entities {
class IComponent;
}

// How one component slot reads and writes itself as JSON, by name in data
// files and saves. `read` and `write` are null for a component without a JSON
// form; `load` is the component's loading step, when it has one.
struct ComponentCodec {
  void (*read)(const Json& json, entities::IComponent& component) = nullptr;
  Json (*write)(const entities::IComponent& component) = nullptr;
  void (*load)(entities::IComponent& component) = nullptr;
  bool saved = false;
};
