/*
 * Assembles the fruit-slicing systems and offers the two steps that begin a game. Switch moves to
 * the game state, whose entering system creates the scene; Start then puts a session on that
 * scene. Start must therefore come after the state has been entered.
 */
#include "game/events/fruit_ninja/FruitNinjaSystems.h"

#include <memory>

#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "game/events/fruit_ninja/FruitNinjaGameStateSystems.h"
#include "game/events/fruit_ninja/FruitNinjaRoundSystems.h"
#include "game/events/mini_games/MiniGameExtensions.h"
#include "game/world/level/LevelRecord.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/fruit_ninja/fruit_ninja.ecs.h"
#include "generated/game/events/mini_games/mini_games.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "platform/engine/Engine.h"

FruitNinjaSystems::FruitNinjaSystems(Contexts& contexts) : Feature("FruitNinjaSystems") {
  Add(std::make_unique<EnteringFruitNinjaGameStateSystem>(contexts));
  Add(std::make_unique<ExitedFruitNinjaGameStateSystem>(contexts));
  Add(std::make_unique<FruitNinjaThrowSystem>(contexts));
  Add(std::make_unique<FruitNinjaSliceSystem>(contexts));
  // Listed after the throw system, which raises the completion flag this one consumes.
  Add(std::make_unique<CompleteFruitNinjaSystem>(contexts));
}

void FruitNinjaSystems::Switch(Contexts& contexts) {
  MetaContext& meta = contexts.meta();
  const char* id = MiniGameExtensions::kFruitNinjaDataId;
  // The event entity is created only when missing, so playing again keeps the progress already
  // stored on it.
  if (ContextsExtensions::GetEntityWithUniqueId(meta, id) == nullptr) {
    MetaEntity* event = meta.CreateEntity();
    event->AddConfigId(id);
    event->AddUniqueId(id);
    event->isMiniGameEvent(true);
    event->AddRewardProgression(id, 0, 0, {});
  }
  GameEntity* next = GameStateContextExtensions::ChangeGameStateWithTransition(contexts.game(), "fruit_ninja");
  // The entering and exit systems select their state by this flag; without it neither the scene
  // nor its clean-up would happen.
  next->isFruitNinjaGameState(true);
}

void FruitNinjaSystems::Start(Contexts& contexts) {
  GameEntity* scene = contexts.game().fruitNinjaEntity();
  // A running round is left untouched, so a repeated call cannot reset its score.
  if (scene == nullptr || scene->hasFruitNinjaSession()) return;
  // The zero timer makes the first burst come on the throw system's next pass. The round gets 30
  // to 39 fruits, as the integer upper bound is exclusive, and its start time later gives the
  // duration reported to analytics.
  scene->AddFruitNinjaSession(0, engine::Engine::Current().random().Range(30, 40), 0, LevelRecord::UtcNow());
}
