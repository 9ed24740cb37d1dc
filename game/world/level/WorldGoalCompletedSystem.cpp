/*
 * Completes the current world on the first goal that is met. Filter lets goals through only until
 * the world carries its completed component; Execute then runs the goal's completion script, adds
 * that component and, for an event world, sends the finish with the time left and the pay-out.
 */
#include "game/world/level/WorldGoalCompletedSystem.h"

#include <map>
#include <optional>
#include <string>

#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/ScriptValue.h"
#include "framework/services/GameServices.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/entities/Group.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

namespace {

// The completion script's pay-out as currency -> amount; none when it gave
// no map.
std::optional<std::map<std::string, double>> AsAmounts(const ScriptValue& reward) {
  if (reward.kind() != ScriptValue::Kind::Map) return std::nullopt;
  const auto map = reward.As<std::shared_ptr<ScriptMap>>();
  if (map == nullptr) return std::nullopt;
  std::map<std::string, double> amounts;
  for (const auto& [currency, amount] : *map) {
    // Each numeric kind is read as its own type and widened to double; an entry of another kind is
    // left out.
    if (amount.kind() == ScriptValue::Kind::Double)
      amounts[currency] = amount.As<double>();
    else if (amount.kind() == ScriptValue::Kind::Float)
      amounts[currency] = amount.As<float>();
    else if (amount.kind() == ScriptValue::Kind::Int)
      amounts[currency] = amount.As<int32_t>();
  }
  return amounts;
}

}  // namespace

WorldGoalCompletedSystem::WorldGoalCompletedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::WorldGoalCompleted())),
      game_(contexts.game()),
      timedGoals_(game_.GetGroup(GameMatcher::TimedWorldGoal())) {}

bool WorldGoalCompletedSystem::Filter(GameEntity&) {
  const GameEntity* world = game_.worldEntity();
  // Once Execute has added the completed component, this test turns away later goals.
  return world != nullptr && !world->hasWorldCompleted();
}

void WorldGoalCompletedSystem::Execute(std::span<GameEntity* const> entities) {
  // Goals collected together arrive as one batch, of which only the first counts.
  GameEntity& goal = *entities.front();
  // A goal entity without an index gets -1, which runs no script but still completes the world.
  const int32_t index = goal.hasWorldGoal() ? goal.worldGoal().index : -1;
  ScriptValue reward;
  if (const WorldConfigComponent* world = WorldExtensions::GetCurrentWorld();
      world != nullptr && index >= 0 && static_cast<size_t>(index) < world->goals.size()) {
    if (const auto& completed = world->goals[static_cast<size_t>(index)].goalCompletedFunc; completed != nullptr)
      reward = completed->Execute(nullptr);
  }
  // Filter has already required a world entity, so it is used here without a test.
  game_.worldEntity()->AddWorldCompleted(index);

  double remaining = 0;
  // For a duration of 60 and a timer at 45 this leaves 15. Without a timed goal 0 is sent; with
  // several, the last one read counts.
  for (GameEntity* timed : timedGoals_.GetEntities<GameEntity>())
    remaining = timed->timedWorldGoal().duration - timed->timedWorldGoal().timer;
  if (game_.hasInGameEventWorld() && GameServices::IsInitialized())
    if (AnalyticsHandlerService* analytics = GameServices::AnalyticsHandler())
      analytics->SendInGameEventEvent(game_.inGameEventWorld().eventId, "finish", remaining, AsAmounts(reward));
}
