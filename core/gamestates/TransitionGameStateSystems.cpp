/*
 * Runs the screen animation around a change of state, using a pseudo-state that becomes current
 * between the old state and the next. When the pseudo-state is entering, the screen appears; when
 * it has entered, the next state is requested and the screen disappears. Both animations end by
 * removing GameStateTransition from the state being entered, which is what GameStateSystems waits
 * for before it completes the change.
 */
#include <string>
#include <utility>

#include "core/gamestates/EnteredTransitionGameStateSystem.h"
#include "core/gamestates/EnteringTransitionGameStateSystem.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "platform/entities/EntityHandle.h"

namespace {

// Calling an empty std::function would throw, so an empty lookup counts as no screen. Callers must
// handle null.
IGameStateTransitionScreen* Find(const GameStateTransitionScreenLookup& lookup) { return lookup ? lookup() : nullptr; }

// The flag goes from the entity if it still lives when the animation ends.
std::function<void()> RemoveTransitionFlag(GameEntity& entity) {
  return [state = entities::EntityHandle<GameEntity>(&entity)] {
    if (GameEntity* e = state.Get()) e->isGameStateTransition(false);
  };
}

}  // namespace

EnteringTransitionGameStateSystem::EnteringTransitionGameStateSystem(Contexts& contexts,
                                                                     GameStateTransitionScreenLookup screen)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::TransitionGameState(), GameMatcher::OnEnteringGameState()))),
      screen_(std::move(screen)) {}

bool EnteringTransitionGameStateSystem::Filter(GameEntity& entity) {
  return entity.hasTransitionGameState() && entity.isOnEnteringGameState();
}

void EnteringTransitionGameStateSystem::Execute(std::span<GameEntity* const> entities) {
  // Just the first entity is served, which relies on one change of state running at a time.
  GameEntity& transition = *entities.front();
  const std::string& id = transition.transitionGameState().id;
  if (IGameStateTransitionScreen* screen = Find(screen_)) {
    screen->AnimateAppear(RemoveTransitionFlag(transition), id);
  } else {
    Dbg::LogWarning("No transition screen to show \"" + id + "\": the state changes without it");
    // With no animation to end, the flag has to go here, or the change would wait for it forever.
    transition.isGameStateTransition(false);
  }
}

EnteredTransitionGameStateSystem::EnteredTransitionGameStateSystem(Contexts& contexts,
                                                                   GameStateTransitionScreenLookup screen)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::TransitionGameState(), GameMatcher::OnEnteredGameState()))),
      screen_(std::move(screen)) {}

// CompleteEnteringNewGameStateSystem sets the entered flag and UpdateActiveGameStateSystem clears
// it on its next run, so this system must run between the two.
bool EnteredTransitionGameStateSystem::Filter(GameEntity& entity) {
  return entity.hasTransitionGameState() && entity.isOnEnteredGameState();
}

void EnteredTransitionGameStateSystem::Execute(std::span<GameEntity* const> entities) {
  GameEntity& transition = *entities.front();
  GameEntity* next = transition.transitionGameState().nextGameStateEntity.Get();
  IGameStateTransitionScreen* screen = Find(screen_);
  if (next == nullptr) {
    // The next state was destroyed before its turn: the pseudo-state stays
    // current, but the screen must not stay covered.
    Dbg::LogWarning("The state after transition \"" + transition.transitionGameState().id + "\" is gone");
    // No state is waiting for this animation, so its completion has nothing to do.
    if (screen != nullptr) screen->AnimateDisappear([] {});
    return;
  }
  // Both flags go on before the animation starts. With nothing to show, the completion runs at
  // once, and a GameStateTransition added after it would stay on and hold up the next state.
  next->isChangeGameState(true);
  next->isGameStateTransition(true);
  if (screen != nullptr)
    screen->AnimateDisappear(RemoveTransitionFlag(*next));
  else
    next->isGameStateTransition(false);
}
