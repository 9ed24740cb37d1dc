#include "game/shop/pirate_offers/PirateOfferShipSystem.h"

#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/island/board/board.ecs.h"

engine::Vec2 PirateOfferShipSystem::GetPosition(GameContext& game, engine::Vec2Int corner) {
  GameEntity* board = game.mainBoardEntity();
  if (board == nullptr || !board->hasPosition() || !board->hasBoard()) return {};
  const engine::Vec3 p = board->position().value;
  const engine::Vec2 size = board->board().size;
  return {p.x + (size.x + 0.5f) * static_cast<float>(corner.x), p.y + (size.y + 0.5f) * static_cast<float>(corner.y)};
}

engine::Vec2 PirateOfferShipSystem::GetPiratePosition(GameContext& game) {
  const engine::Vec2 berth = GetPosition(game, engine::Vec2Int{1, 0});
  return {berth.x + 1.4f, berth.y};
}
