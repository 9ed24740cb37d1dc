/*
 * Takes a requested game state through entering and entered, and the current one through exiting
 * and exited, by flags on the two entities. A flag set by one reactive system triggers the next,
 * so a change runs exiting, entering, exited, entered, swap. The systems share no state but these
 * flags in the game context. While the request carries GameStateTransition, the change waits
 * between entering and exited until that flag is taken off.
 */
#include "core/gamestates/GameStateSystems.h"

#include <memory>
#include <string>

#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"
#include "platform/entities/FrameworkException.h"

namespace {

// Logged in the name of the system that calls it.
void LogPhase(const char* phase, const GameEntity& state, Dbg::Where where = Dbg::Where::current()) {
  Dbg::Log(engine::Concat("[", std::to_string(engine::GetTime().frameCount), "] ", phase, " ", state.ToString()),
           where);
}

// Taking GameStateTransition off an entering state makes it match anew, which triggers the waiting
// collectors just as entering without a screen does.
entities::Matcher EnteringWithoutScreen() {
  return GameMatcher::AllOf(GameMatcher::ChangeGameState(), GameMatcher::OnEnteringGameState())
      .NoneOf(GameMatcher::GameStateTransition());
}

}  // namespace

// The systems are added in reverse order of the phases, so a flag set by one reaches its reader in
// the next frame. With a current state and no screen, a request made before the group runs is
// exiting in frame 1, entering in 2, exited in 3, entered in 4 and current in 5; without a current
// state it takes three frames. Added in phase order, several phases could pass within one frame.
GameStateSystems::GameStateSystems(Contexts& contexts) {
  GameContext& game = contexts.game();
  Add(std::make_unique<UpdateActiveGameStateSystem>(game));
  Add(std::make_unique<CompleteEnteringNewGameStateSystem>(game));
  Add(std::make_unique<CompleteExitingActiveGameStateSystem>(game));
  Add(std::make_unique<StartEnteringNewGameStateSystem>(game));
  Add(std::make_unique<StartExitingActiveGameStateSystem>(game));
}

UpdateActiveGameStateSystem::UpdateActiveGameStateSystem(GameContext& game)
    : ReactiveSystem(
          game.CreateCollector(GameMatcher::AllOf(GameMatcher::ChangeGameState(), GameMatcher::OnEnteredGameState()))),
      game_(game) {}

bool UpdateActiveGameStateSystem::Filter(GameEntity& entity) {
  return entity.isChangeGameState() && entity.isOnEnteredGameState();
}

void UpdateActiveGameStateSystem::Execute(std::span<GameEntity* const> entities) {
  if (entities.size() != 1) {
    throw entities::FrameworkException(
        std::to_string(entities.size()) + " game states entered in one frame; exactly one was expected.",
        "Request one state at a time: test GameStateContextExtensions::IsChangingGameState first.");
  }
  // Destroyed first, so the old and the new state do not hold ActiveGameState together. The first
  // change finds no current state.
  if (GameEntity* current = game_.activeGameStateEntity()) current->Destroy();
  GameEntity& state = *entities.front();
  state.isActiveGameState(true);
  // Without these flags the entity no longer counts as a request, which leaves room for the next
  // one.
  state.isChangeGameState(false);
  state.isOnEnteringGameState(false);
  state.isOnEnteredGameState(false);
}

CompleteEnteringNewGameStateSystem::CompleteEnteringNewGameStateSystem(GameContext& game)
    : ReactiveSystem(game.CreateCollector({{EnteringWithoutScreen()}, {GameMatcher::OnExitedGameState()}})),
      game_(game) {}

// The collected entity may be the request or the old state, so the test looks at the current state
// instead. If that one has not exited yet, the entering trigger is turned down and the later
// exited flag triggers the system again.
bool CompleteEnteringNewGameStateSystem::Filter(GameEntity&) {
  const GameEntity* current = game_.activeGameStateEntity();
  return current == nullptr || current->isOnExitedGameState();
}

void CompleteEnteringNewGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameEntity* requested = game_.changeGameStateEntity();
  // An exited state triggers this too, which does not prove that a request is still there.
  if (requested == nullptr) return;
  requested->isOnEnteredGameState(true);
  LogPhase("Entered", *requested);
}

CompleteExitingActiveGameStateSystem::CompleteExitingActiveGameStateSystem(GameContext& game)
    : ReactiveSystem(game.CreateCollector(EnteringWithoutScreen())), game_(game) {}

bool CompleteExitingActiveGameStateSystem::Filter(GameEntity&) {
  const GameEntity* current = game_.activeGameStateEntity();
  return current != nullptr && current->isOnExitingGameState();
}

// Filter has already found a current state, so it is used here without a null test. The exiting
// flag stays on beside the exited one.
void CompleteExitingActiveGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameEntity* current = game_.activeGameStateEntity();
  current->isOnExitedGameState(true);
  LogPhase("Exited", *current);
}

StartEnteringNewGameStateSystem::StartEnteringNewGameStateSystem(GameContext& game)
    : ReactiveSystem(game.CreateCollector({{GameMatcher::ChangeGameState()}, {GameMatcher::OnExitingGameState()}})),
      game_(game) {}

// Execute uses the request untested, so a missing one is turned down here. When the request is
// made, a current state is not exiting yet; its exiting flag brings this system back in the next
// frame.
bool StartEnteringNewGameStateSystem::Filter(GameEntity&) {
  if (!game_.isChangeGameState()) return false;
  const GameEntity* current = game_.activeGameStateEntity();
  return current == nullptr || current->isOnExitingGameState();
}

void StartEnteringNewGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameEntity* requested = game_.changeGameStateEntity();
  requested->isOnEnteringGameState(true);
  LogPhase("Entering", *requested);
}

StartExitingActiveGameStateSystem::StartExitingActiveGameStateSystem(GameContext& game)
    : ReactiveSystem(game.CreateCollector(GameMatcher::ChangeGameState())), game_(game) {}

// With no current state there is nothing to exit, and StartEnteringNewGameStateSystem takes the
// request directly.
bool StartExitingActiveGameStateSystem::Filter(GameEntity& entity) {
  return entity.isChangeGameState() && game_.activeGameStateEntity() != nullptr;
}

void StartExitingActiveGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameEntity* current = game_.activeGameStateEntity();
  current->isOnExitingGameState(true);
  LogPhase("Exiting", *current);
}
