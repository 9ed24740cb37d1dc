#include "game/island/premium_land/CreatePremiumLandIslandSystem.h"

#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/island/board/board.ecs.h"

engine::Vec3 CreatePremiumLandIslandSystem::GetPosition(GameContext& game) {
  GameEntity* board = game.mainBoardEntity();
  if (board == nullptr || !board->hasPosition() || !board->hasBoard()) return {};
  const engine::Vec3 p = board->position().value;
  return {p.x, p.y + board->board().size.y + 0.9f, 0};
}
