/*
 * Flags a component's game object as changed; without an object it does nothing.
 */
#include "platform/ui/Setting.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ui {

void MarkChanged(const engine::Component& owner) {
  if (engine::GameObject* o = owner.gameObject()) o->MarkChanged();
}

}  // namespace ui
