/*
 * Builds the fruit-slicing scene when its game state is entered and takes it down when the state
 * is left. Entering places and locks the camera, then creates the scene and blade entities that
 * the round systems look up. No round starts here: the scene has no session until one is added to
 * it. Leaving undoes the same steps and does not score a round still running.
 */
#include "game/events/fruit_ninja/FruitNinjaGameStateSystems.h"

#include "core/camera/CameraExtensions.h"
#include "ecs/Contexts.h"
#include "game/events/fruit_ninja/FruitNinjaRoundSystems.h"
#include "game/world/level/LevelUI.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/fruit_ninja/fruit_ninja.ecs.h"
#include "platform/entities/Group.h"

EnteringFruitNinjaGameStateSystem::EnteringFruitNinjaGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::FruitNinjaGameState(), GameMatcher::OnEnteringGameState()))),
      contexts_(contexts) {}

// Both flags are tested again because either may have changed since the entity was collected.
bool EnteringFruitNinjaGameStateSystem::Filter(GameEntity& entity) {
  return entity.isFruitNinjaGameState() && entity.isOnEnteringGameState();
}

void EnteringFruitNinjaGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  const engine::Vec3 at = FruitNinjaThrowSystem::kScenePosition;
  if (GameEntity* camera = game.cameraEntity()) {
    // The camera keeps its own depth; taking the scene's z would move it into the plane of the
    // fruits.
    const float z = camera->hasPosition() ? camera->position().value.z : 0;
    camera->ReplacePosition(engine::Vec3{at.x, at.y, z});
    camera->ReplaceOrtographicSize(FruitNinjaThrowSystem::kCameraSize);
  }
  CameraExtensions::LockCamera(game);

  GameEntity* scene = game.CreateEntity();
  scene->isFruitNinja(true);
  // Fruits are thrown from, and dropped below, heights measured from this position, so the throw
  // system does nothing for a scene without one.
  scene->AddPosition(at);
  scene->AddPrefab(kBackgroundPrefab);

  GameEntity* blade = game.CreateEntity();
  blade->isFruitNinjaBlade(true);
  // The origin is some 141 units from the scene at (100, 100), so the first touch counts as a jump
  // in FruitNinjaBladeView and draws no streak across the screen.
  blade->AddPosition(engine::Vec3{});
  blade->AddPrefab(kBladePrefab);

  LevelUI::ShowBasePanels("PanelBases/FruitNinja");
}

ExitedFruitNinjaGameStateSystem::ExitedFruitNinjaGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::FruitNinjaGameState(), GameMatcher::OnExitedGameState()))),
      contexts_(contexts) {}

bool ExitedFruitNinjaGameStateSystem::Filter(GameEntity& entity) {
  return entity.isFruitNinjaGameState() && entity.isOnExitedGameState();
}

void ExitedFruitNinjaGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  // Their fall-out line is the scene's, so they go with it.
  for (GameEntity* fruit : game.GetGroup(GameMatcher::FruitNinjaFruit()).GetEntities<GameEntity>())
    fruit->isDestroyed(true);
  // The session sits on the scene entity, so an unfinished round goes with it.
  if (GameEntity* scene = game.fruitNinjaEntity()) scene->isDestroyed(true);
  if (GameEntity* blade = game.fruitNinjaBladeEntity()) blade->isDestroyed(true);
  CameraExtensions::UnlockCamera(game);
  LevelUI::ShowBasePanels("PanelBases/Empty");
}
