/*
 * Sets up and clears away what a swipe-harvest world needs around its play. Entering adds a finger
 * entity at the origin, not dragging, and raises the farm flag; leaving marks that entity
 * destroyed and lowers the flag. Execute has no effect of its own.
 */
#include "game/island/dovrin_farm/InitDovrinFarmWorldVSF.h"

#include "ecs/Contexts.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"

ScriptValue InitDovrinFarmWorldVSF::Execute(FunctionData*) const { return ScriptValue(); }

void InitDovrinFarmWorldVSF::EnterWorld() {
  GameContext& game = Contexts::sharedInstance().game();
  // A finger that already exists is kept as it is, so entering twice makes no second one.
  if (game.fingerEntity() == nullptr) {
    GameEntity* finger = game.CreateEntity();
    finger->AddPosition(engine::Vec3{0, 0, 0});
    finger->AddPrefab(kFingerPrefab);
    finger->AddFinger(false);
    finger->AddTapHelper(0);
  }
  game.isDovrinFarmEvent(true);
}

void InitDovrinFarmWorldVSF::ExitWorld() {
  GameContext& game = Contexts::sharedInstance().game();
  if (GameEntity* finger = game.fingerEntity()) finger->isDestroyed(true);
  game.isDovrinFarmEvent(false);
}
