#pragma once

#include <string>

#include "ecs/support/ComponentDump.h"

namespace engine {
class Object;
}

// An entity as {"index": its creation index}, so a reference never writes
// the other entity's components.
class EntityConverter final : public DumpConverter {
 public:
  bool CanConvert(DumpKind kind) const override { return kind == DumpKind::Entity; }
  Json Write(const DumpValue& value) const override;
};

// A scene object, a behaviour or any other engine object as {"value": its
// display text}.
class SceneObjectConverter final : public DumpConverter {
 public:
  bool CanConvert(DumpKind kind) const override { return kind == DumpKind::Object; }
  Json Write(const DumpValue& value) const override;

  // "name" for a scene object, "name (Class)" for one of its components, the
  // class's name otherwise.
  static std::string DisplayText(const engine::Object& object);
};

// A rotation as {"x", "y", "z", "w"}.
class QuaternionConverter final : public DumpConverter {
 public:
  bool CanConvert(DumpKind kind) const override { return kind == DumpKind::Rotation; }
  Json Write(const DumpValue& value) const override;
};
