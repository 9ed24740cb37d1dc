#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

// Plays an effect where this object stands, under `parent`: a hook for
// clip events and buttons set up on templates.
class PlayVFX final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(PlayVFX)
  engine::Ref<engine::GameObject> parent;

  void PlayPath(const std::string& path);
  void PlayPrefab(const engine::TemplateRef& prefab);
};
