#pragma once

#include <utility>

namespace engine {
class Component;
}

namespace ui {

// Marks the component's object as changed: the UI's next refresh lays out and
// collects it (and what lies above it) again.
void MarkChanged(const engine::Component& owner);

// Writes a setting the UI builds from (layout, draw list, hit data). Only a
// new value marks: writing the one held keeps the last build.
template <class T, class V>
void SetSetting(const engine::Component& owner, T& setting, V&& value) {
  if (setting == value) return;
  setting = std::forward<V>(value);
  MarkChanged(owner);
}

}  // namespace ui
