/*
 * Handles the moment a level state begins to exit. It clears the popups, lets listeners of
 * OnExitingLevel act, swaps the HUD for empty panels, tells the tutorial, and lastly reports how
 * long the world was played. The level's entities are not touched here; ExitedLevelGameStateSystem
 * removes them.
 */
#include "game/world/level/ExitingLevelGameStateSystem.h"

#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/LevelUI.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"

ExitingLevelGameStateSystem::ExitingLevelGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::LevelGameState(), GameMatcher::OnExitingGameState()))),
      game_(contexts.game()),
      meta_(contexts.meta()) {}

bool ExitingLevelGameStateSystem::Filter(GameEntity& entity) {
  return entity.isLevelGameState() && entity.isOnExitingGameState();
}

void ExitingLevelGameStateSystem::Execute(std::span<GameEntity* const>) {
  LevelUI::HideAllPopups();
  OnExitingLevel.Raise(this);
  LevelUI::ShowBasePanels("PanelBases/Empty");
  TutorialEvents::GameStateChanged.SendEvent(
      {GameStateChangedTutorialEventData::State::World, GameStateChangedTutorialEventData::Status::Exiting});
  const std::string worldId = game_.hasWorld() ? game_.world().id : "world";
  // Measured from the last world change, so a change at 12:00 and an exit at 12:05 reports 300 s;
  // without statistics it reports 0.
  const double seconds =
      meta_.hasStats() ? LevelRecord::UtcNow().SecondsSince(meta_.stats().data.lastWorldChangeDate) : 0;
  // Without an analytics service the report is dropped and the exit goes on.
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendWorldChange(worldId, seconds);
}
