/*
 * Turns a touch's screen point into a world point and finds the entity a tap or drag begins on.
 * PickAt projects the point through the camera entity, searches a tiny circle there and then drops
 * a hit that lies under the UI, while WorldAt does the projection alone. Neither keeps state
 * between calls.
 */
#include "core/input/InputPick.h"

#include "core/input/InputExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"

namespace InputPick {

namespace {

bool Tappable(const GameEntity& e) { return e.isTappable() && !e.hasBlocked(); }
bool Draggable(const GameEntity& e) { return e.isDraggable() && !e.hasBlocked(); }

}  // namespace

GameEntity* PickAt(GameContext& game, engine::Vec2 screenPosition, bool draggable) {
  GameEntity* camera = game.cameraEntity();
  if (camera == nullptr) return nullptr;
  const engine::Vec2 world = InputExtensions::GetWorldPosition(*camera, {screenPosition.x, screenPosition.y, 0}).xy();
  // The condition is tested inside the search, so a blocked or unflagged entity met first does not
  // end it.
  GameEntity* hit = draggable ? InputExtensions::GetObject<GameEntity>(world, Draggable, 0.01f)
                              : InputExtensions::GetObject<GameEntity>(world, Tappable, 0.01f);
  if (hit == nullptr || !hit->hasUniqueId() || InputExtensions::IsPointOverUI(screenPosition)) return nullptr;
  return hit;
}

engine::Vec2 WorldAt(GameContext& game, engine::Vec2 screenPosition) {
  GameEntity* camera = game.cameraEntity();
  if (camera == nullptr) return screenPosition;
  return InputExtensions::GetWorldPosition(*camera, {screenPosition.x, screenPosition.y, 0}).xy();
}

float DistanceSqr(engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

}  // namespace InputPick
