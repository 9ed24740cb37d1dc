#pragma once

#include <string>

#include "core/views/GameElementViewController.h"
#include "core/world_ui/ContextUIObject.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Rect.h"

class UIHighlighter;
namespace engine {
class Animation;
class GameObject;
}  // namespace engine
namespace ui {
class Text;
}

// The label over the pirate ship: the offer's time left while the ship is on
// screen; off screen it is pinned to the edge with an arrow to the ship and a
// notice mark until the offer's popup has been opened.
class PirateShipContextUIObject final : public ContextUIObject {
  ENGINE_REFLECT(PirateShipContextUIObject)
  static constexpr int32_t kRefreshFrames = 60;

  engine::Ref<UIHighlighter> highlighter;
  engine::Ref<engine::GameObject> indicator;
  engine::Ref<engine::GameObject> arrow;
  // Left, right, top, bottom, before the safe-area insets.
  engine::Vec4 padding;
  engine::Ref<ui::Text> timer;
  engine::Rect safeArea;

  void RePosition(engine::Vec3 viewportPoint) override;
  void OnShow() override;
  void OnHide() override;
  void Update() override;

  // The time left as the label shows it; empty without an offer.
  static std::string TimeText();
  // Whether the popup has not been opened for the live offer.
  static bool IsOfferUnseen();

 private:
  void RefreshTimer();
};

// The ship's view: it sails with the move clip and idles at anchor, its art
// mirrored while it moves right.
class PirateShipViewController final : public GameElementViewController,
                                       public IMoveListener,
                                       public IMoveRemovedListener {
  ENGINE_REFLECT(PirateShipViewController)
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Animation> anim;
  std::string idleClip;
  std::string moveClip;

  void RegisterListeners(GameEntity* entity) override;
  void OnPosition(GameEntity* entity, engine::Vec3 value) override;
  void DeregisterListeners(GameEntity* entity) override;
  void OnMove(GameEntity* entity, engine::Vec3 startPosition, engine::Vec3 targetPosition,
              const entities::EntityHandle<GameEntity>& targetEntity, float duration, float currentDuration,
              Easing_EaseType easeType, bool bezier) override;
  void OnMoveRemoved(GameEntity* entity) override;

 private:
  void PlayClip(const GameEntity& entity);
};
