/*
 * Declares a context widget that is also a Dolphin listener, registered on its owner between
 * OnShow and OnHide.
 */
#pragma once

#include "core/world_ui/ContextUIObject.h"
#include "generated/game/island/premium_sea/premium_sea.ecs.h"
#include "platform/engine/Object.h"
#include "platform/entities/EntityHandle.h"

namespace engine {
class GameObject;
}
namespace ui {
class Text;
}

// The diamonds the dolphin holds, above it; hidden while it holds none.
class DolphinContextUIObject final : public ContextUIObject, public IDolphinListener {
  ENGINE_REFLECT(DolphinContextUIObject)
  engine::Ref<engine::GameObject> diamondContainer;
  engine::Ref<ui::Text> diamondAmount;

  void OnShow() override;
  void OnHide() override;
  void OnDolphin(GameEntity* entity, double collectedDiamonds, double timer) override;

 private:
  void Refresh(double collectedDiamonds);

  // The entity the listener was added to, kept so that OnHide unregisters from that one and
  // needn't ask for the current owner.
  entities::EntityHandle<GameEntity> listened_;
};
