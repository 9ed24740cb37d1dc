/*
 * Exposes two play methods and the parent by name through a field table. Both methods turn this
 * object's position into the parent's space and hand over to the global VFX service; the returned
 * id is dropped, so an effect started here is not cancelled from here.
 */
#include "core/vfx/PlayVFX.h"

#include "core/vfx/VFXService.h"
#include "framework/services/GameServices.h"
#include "framework/utils/pools/ObjectTemplate.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<PlayVFX>& PlayVFX::Fields() {
  static const engine::FieldTable<PlayVFX> table = engine::FieldTable<PlayVFX>()
                                                       .Field("parent", &PlayVFX::parent)
                                                       .Method("PlayPath", &PlayVFX::PlayPath)
                                                       .Method("PlayPrefab", &PlayVFX::PlayPrefab);
  return table;
}

namespace {

// The effect takes a local position under its parent.
engine::Vec3 Here(const engine::GameObject& self, const engine::GameObject* parent) {
  // Without a parent, local and world position are the same.
  return parent != nullptr ? parent->InverseTransformPoint(self.position()) : self.position();
}

}  // namespace

void PlayVFX::PlayPath(const std::string& path) {
  GameServices::VFX()->Play(path, Here(*gameObject(), parent.get()), parent.get());
}

void PlayVFX::PlayPrefab(const engine::TemplateRef& prefab) {
  GameServices::VFX()->Play(ObjectTemplate::Load(prefab.path), Here(*gameObject(), parent.get()), parent.get());
}
