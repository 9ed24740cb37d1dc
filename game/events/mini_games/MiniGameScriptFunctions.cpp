/*
 * Runs the script side of a mini-game event's life. Starting marks the event entity and gives it a
 * point track, entering reports the configuration id and requests the game state, and ending
 * clears the tickets and requests the rewards. The id reported on entering is also what
 * GetMiniGameConfig reads, and the end script relies on that lookup to learn which currency to
 * clear.
 */
#include "game/events/mini_games/MiniGameScriptFunctions.h"

#include <string>

#include "core/currencies/CurrencyExtensions.h"
#include "core/gamestates/GameStateContextExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "game/events/mini_games/MiniGameExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaEntity.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/events/fishing/fishing.ecs.h"
#include "generated/game/events/fruit_ninja/fruit_ninja.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/events/mini_games/mini_games.ecs.h"
#include "generated/game/shop/reward_progression/reward_progression.ecs.h"
#include "generated/game/world/collectibles/collectibles.ecs.h"

namespace {

// Gives null for a null record or for an entity that is not a MetaEntity; both callers stop on
// null.
MetaEntity* EventOf(const FunctionData* data) {
  if (data == nullptr) return nullptr;
  entities::Entity* entity = nullptr;
  data->GetArg("entity", entity);
  return dynamic_cast<MetaEntity*>(entity);
}

void Start(FunctionData* data, const char* dataId) {
  if (data == nullptr || data->isSandbox) return;
  MetaEntity* event = EventOf(data);
  if (event == nullptr) return;
  event->isMiniGameEvent(true);
  // A track that is already there is kept, so running the start script again does not reset its
  // points.
  if (!event->hasRewardProgression()) event->AddRewardProgression(dataId, 0, 0, {});
}

// `flag` marks the new state entity as belonging to one particular game, which is the only step
// that differs in kind between the two enter scripts.
template <class Flag>
ScriptValue Enter(FunctionData* data, const char* dataId, const char* transition, Flag flag) {
  // Reported before the sandbox test, because a sandbox caller runs this function just to get the
  // id.
  if (data != nullptr) data->returnData.Set(MiniGameExtensions::kReturnId, ScriptValue(std::string(dataId)));
  // A call without a record counts as a real one: there is nowhere to report the id, but the state
  // still changes.
  if (data == nullptr || !data->isSandbox) {
    GameEntity* next =
        GameStateContextExtensions::ChangeGameStateWithTransition(Contexts::sharedInstance().game(), transition);
    flag(*next);
  }
  return ScriptValue(true);
}

}  // namespace

ScriptValue StartFishingEventVSF::Execute(FunctionData* data) const {
  Start(data, MiniGameExtensions::kFishingDataId);
  return ScriptValue();
}

ScriptValue StartFruitNinjaEventVSF::Execute(FunctionData* data) const {
  Start(data, MiniGameExtensions::kFruitNinjaDataId);
  return ScriptValue();
}

ScriptValue EnterFishingVSF::Execute(FunctionData* data) const {
  return Enter(data, MiniGameExtensions::kFishingDataId, "fishing",
               [](GameEntity& state) { state.isFishingGameState(true); });
}

ScriptValue EnterFruitNinjaVSF::Execute(FunctionData* data) const {
  return Enter(data, MiniGameExtensions::kFruitNinjaDataId, "fruit_ninja",
               [](GameEntity& state) { state.isFruitNinjaGameState(true); });
}

ScriptValue EndMiniGameEventVSF::Execute(FunctionData* data) const {
  MetaEntity* event = EventOf(data);
  if (event == nullptr) return ScriptValue();
  Contexts& contexts = Contexts::sharedInstance();
  // An event without a unique id or a mini-game configuration skips the ticket cleanup but still
  // reaches the reward request below.
  const ConfigEntity* game =
      event->hasUniqueId() ? MiniGameExtensions::GetMiniGameConfig(event->uniqueId().id) : nullptr;
  if (game != nullptr) {
    const std::string& currency = game->miniGameConfig().currency;
    // Flagged, not destroyed here, so the index does not change under the walk.
    for (GameEntity* ticket : ContextsExtensions::GetEntitiesWithCollectibleProduct(contexts.game(), currency))
      ticket->isDestroyed(true);
    // Gold and diamonds are general currencies, so their balance survives the event: one played
    // for "gold" loses the pieces lying on the board, while the player's gold stays.
    if (currency != "gold" && currency != "diamond") CurrencyExtensions::SetCurrency(contexts.meta(), currency, 0);
  }
  event->isCollectInGameEventRewards(true);
  return ScriptValue();
}
