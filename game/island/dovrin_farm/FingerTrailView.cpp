/*
 * Draws the finger's trail and its tool picture during a swipe. Position and finger notices from
 * the entity both end in UpdateToolSprite, which shows the tool only during a drag over the board
 * or close to it. The finger listener is added after the base class has registered its own, and
 * taken off before the base class removes them.
 */
#include "game/island/dovrin_farm/FingerTrailView.h"

#include <cmath>

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TrailRenderer.h"

const engine::FieldTable<FingerTrailView>& FingerTrailView::Fields() {
  using T = FingerTrailView;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(GameElementViewController::Fields())
                                                 .Field("toolSprite", &T::toolSprite)
                                                 .Field("trailRenderer", &T::trailRenderer);
  return table;
}

void FingerTrailView::Show() {
  GameElementViewController::Show();
  // The tool starts hidden, and the next position or finger notice decides whether it shows.
  if (toolSprite) toolSprite->SetEnabled(false);
}

void FingerTrailView::RegisterListeners(GameEntity* entity) {
  GameElementViewController::RegisterListeners(entity);
  entity->AddFingerListener(static_cast<IFingerListener*>(this));
}

void FingerTrailView::DeregisterListeners(GameEntity* entity) {
  if (entity->hasFingerListener()) entity->RemoveFingerListener(static_cast<IFingerListener*>(this));
  GameElementViewController::DeregisterListeners(entity);
}

void FingerTrailView::OnPosition(GameEntity* entity, engine::Vec3 value) {
  const engine::Vec3 at = gameObject()->localPosition();
  const float dx = value.x - at.x, dy = value.y - at.y, dz = value.z - at.z;
  // When a new press lands far from the last one, the trail would draw a streak between the two
  // points. It is therefore off while the object jumps and on again afterwards.
  if (std::sqrt(dx * dx + dy * dy + dz * dz) > kJumpDistance && trailRenderer) {
    trailRenderer->Off();
    GameElementViewController::OnPosition(entity, value);
    trailRenderer->On();
  } else {
    GameElementViewController::OnPosition(entity, value);
  }
  // Drawn in tree order: kept after the plants that spawned since, so the
  // swipe shows over the field.
  gameObject()->SetAsLastSibling();
  // Visibility depends on the place as well as the drag, so a finger dragged off the board hides
  // the tool without any finger notice.
  UpdateToolSprite(entity != nullptr && entity->hasFinger() && entity->finger().dragging);
}

void FingerTrailView::OnFinger(GameEntity*, bool dragging) { UpdateToolSprite(dragging); }

void FingerTrailView::UpdateToolSprite(bool dragging) {
  if (!toolSprite) return;
  const GameEntity* finger = gameEntity();
  // Without an entity that has a position, the object's own place is tested.
  const engine::Vec3 at =
      finger != nullptr && finger->hasPosition() ? finger->position().value : gameObject()->position();
  toolSprite->SetEnabled(IsToolVisible(dragging, at));
}

bool FingerTrailView::IsToolVisible(bool dragging, engine::Vec3 position) {
  const GameEntity* board = Contexts::sharedInstance().game().mainBoardEntity();
  if (board == nullptr || !dragging || !board->hasBoard() || !board->hasPosition()) return false;
  const engine::Vec3 centre = board->position().value;
  const engine::Vec2 size = board->board().size;
  // The size is applied in full on each side of the centre: with the centre at 0 and size.x of 5,
  // x must lie strictly between -5 - kBoardMargin and 5 + kBoardMargin.
  return centre.x - size.x - kBoardMargin < position.x && position.x < centre.x + size.x + kBoardMargin &&
         centre.y - size.y - kBoardMargin < position.y && position.y < centre.y + size.y + kBoardMargin;
}
