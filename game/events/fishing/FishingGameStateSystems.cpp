/*
 * Builds the fishing scene when the fishing state is entered and clears it when the state is left.
 * Entering moves and locks the camera, then creates the scene and hook entities, which the round's
 * systems look up through the game context; no round starts here. Leaving marks both entities and
 * the fish as destroyed, releases the camera and switches to the empty panels.
 */
#include "game/events/fishing/FishingGameStateSystems.h"

#include <vector>

#include "core/camera/CameraExtensions.h"
#include "ecs/Contexts.h"
#include "game/events/fishing/FishingRoundSystems.h"
#include "game/world/level/LevelUI.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/events/fishing/fishing.ecs.h"
#include "platform/entities/Group.h"

EnteringFishingGameStateSystem::EnteringFishingGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::FishingGameState(), GameMatcher::OnEnteringGameState()))),
      contexts_(contexts) {}

// Both flags are tested again at run time, because a collected entity may have lost one of them
// since it was collected.
bool EnteringFishingGameStateSystem::Filter(GameEntity& entity) {
  return entity.isFishingGameState() && entity.isOnEnteringGameState();
}

void EnteringFishingGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  const engine::Vec3 at = StartFishingSystem::kScenePosition;
  if (GameEntity* camera = game.cameraEntity()) {
    // The camera keeps its own z, so only x and y jump to the scene; a camera without a position
    // gets z 0.
    const float z = camera->hasPosition() ? camera->position().value.z : 0;
    camera->ReplacePosition(engine::Vec3{at.x, at.y, z});
    camera->ReplaceOrtographicSize(StartFishingSystem::kCameraSize);
  }
  CameraExtensions::LockCamera(game);

  GameEntity* scene = game.CreateEntity();
  scene->isFishing(true);
  scene->AddPosition(at);
  scene->AddPrefab(kBackgroundPrefab);

  GameEntity* hook = game.CreateEntity();
  hook->AddPosition(at);
  hook->AddPrefab(kHookPrefab);
  // Just a starting value: FishingBackgroundViewController::Update overwrites it with the position
  // of its hookTarget.
  hook->AddFishingHook(StartFishingSystem::kRodTip);

  LevelUI::ShowBasePanels("PanelBases/Fishing");
}

ExitedFishingGameStateSystem::ExitedFishingGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::FishingGameState(), GameMatcher::OnExitedGameState()))),
      contexts_(contexts) {}

bool ExitedFishingGameStateSystem::Filter(GameEntity& entity) {
  return entity.isFishingGameState() && entity.isOnExitedGameState();
}

void ExitedFishingGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  for (GameEntity* fish : game.GetGroup(GameMatcher::Fish()).GetEntities<GameEntity>()) fish->isDestroyed(true);
  if (GameEntity* scene = game.fishingEntity()) scene->isDestroyed(true);
  if (GameEntity* hook = game.fishingHookEntity()) hook->isDestroyed(true);
  CameraExtensions::UnlockCamera(game);
  LevelUI::ShowBasePanels("PanelBases/Empty");
}
