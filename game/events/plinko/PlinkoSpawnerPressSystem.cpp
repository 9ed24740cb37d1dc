/*
 * Gives a spawner its press and release feedback. Finger down picks the spawner, presses its view
 * and remembers it; finger up releases that same one, wherever the finger is by then. Launching
 * the ball is not done here.
 */
#include "game/events/plinko/PlinkoSpawnerPressSystem.h"

#include "core/input/InputPick.h"
#include "ecs/Contexts.h"
#include "game/events/plinko/PlinkoViews.h"
#include "generated/GameComponentsLookup.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/InputEntity.h"
#include "generated/core/input/input.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/entities/Group.h"

namespace {

// Null for a missing entity, one without a view or one with another kind of view, so OnUp can pass
// in an empty handle.
PlinkoSpawnerView* ViewOf(GameEntity* spawner) {
  if (spawner == nullptr || !spawner->hasView()) return nullptr;
  return dynamic_cast<PlinkoSpawnerView*>(spawner->view().controller.get());
}

}  // namespace

PlinkoSpawnerPressSystem::PlinkoSpawnerPressSystem(Contexts& contexts)
    : AbstractInputSystem(contexts), game_(contexts.game()) {
  IdleWithoutEvents();
}

void PlinkoSpawnerPressSystem::OnDown(InputEntity& input) {
  if (!game_.GetSlotGroup(GameComponentsLookup::PlinkoBall).GetEntities().empty()) return;
  GameEntity* hit = InputPick::PickAt(game_, input.inputData().screenPosition, false);
  if (hit == nullptr || !hit->isPlinkoSpawner()) return;
  PlinkoSpawnerView* view = ViewOf(hit);
  if (view == nullptr) return;
  view->Press();
  // Held as a handle because the spawner may be destroyed before the finger lifts, for example
  // when the state is left.
  pressed_ = entities::EntityHandle<GameEntity>(hit);
}

void PlinkoSpawnerPressSystem::OnUp(InputEntity&) {
  // Only a press made with the board empty is held, so the one it made
  // always comes back, whatever the tap launched meanwhile.
  if (PlinkoSpawnerView* view = ViewOf(pressed_.Get())) view->Release();
  pressed_.Reset();
}
