#pragma once

#include <cstdint>

#include "generated/GameEntity.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Math.h"
#include "platform/entities/EntityHandle.h"

namespace ui {
class RectTransform;
}

// The base of every widget that follows a world entity on the screen. Its
// template stretches the root over the whole context-UI layer, with the
// content at the root's centre, so the root's own rectangle is the screen.
class ContextUIObject : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(ContextUIObject)
  // Integer insets from the layer's edges.
  struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
  };

  // Shown while its owner is off screen too.
  bool alwaysActive = false;
  bool AlwaysActive() const { return alwaysActive; }

  // `owner` is the entity the widget follows, not its context-UI entity.
  void Show(GameEntity* owner);
  void Hide() { OnHide(); }
  // From a viewport point of the anchor (0..1 across the view).
  virtual void RePosition(engine::Vec3 viewportPoint);
  virtual void OnShow() {}
  virtual void OnHide() {}

  // Pins the widget inside the padded layer when the point lies outside it
  // (inScreen false); returns the position it computed, pinned or not.
  engine::Vec3 ClampInScreen(engine::Vec3 viewportPoint, const RectOffset& padding, bool& inScreen);

  // The owner while it lives, else null.
  GameEntity* gameEntity() const { return gameEntity_.Get(); }
  ui::RectTransform* contextParent() const { return contextParent_; }
  ui::RectTransform* rectTransform() const { return rectTransform_; }

 private:
  engine::Vec2 LocalPosition(engine::Vec3 viewportPoint) const;
  void Place(engine::Vec2 position);

  ui::RectTransform* contextParent_ = nullptr;
  ui::RectTransform* rectTransform_ = nullptr;
  entities::EntityHandle<GameEntity> gameEntity_;
};
