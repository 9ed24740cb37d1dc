/*
 * Runs the chapter screen through the phases of its game state, with one reactive system for each
 * phase. Entering prepares panels, camera and music and requests a chapter if needed; entered
 * raises a unique waiting flag, which ChapterSceneReadySystem polls and clears once the view is
 * free. Exiting saves, then marks the chapter for unloading. Loading and unloading are only
 * requested here, through components that the chapter load systems react to.
 */
#include "game/map/chapters/ChapterGameStateSystems.h"

#include "core/action_queue/ActionQueue.h"
#include "core/action_queue/ActionQueueService.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/IAudioService.h"
#include "game/world/level/LevelRecord.h"
#include "game/world/level/LevelUI.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/entities/Group.h"
#include "save/SaveService.h"
#include "ui/registry/UIPopupShortcut.h"

namespace {

// Other game states pass through the same phases, so the chapter mark is required along with the
// phase.
entities::Matcher Phase(const entities::Matcher& phase) {
  return GameMatcher::AllOf(GameMatcher::ChapterGameState(), phase);
}

// A missing queue service counts as idle, so the wait for the scene cannot get stuck on it.
bool QueueBusy(ActionQueueService* queues, const char* name) {
  return queues != nullptr && (*queues)[name].HasAction();
}

}  // namespace

EnteringChapterGameStateSystem::EnteringChapterGameStateSystem(Contexts& contexts, ChapterServices services)
    : ReactiveSystem(contexts.game().CreateCollector(Phase(GameMatcher::OnEnteringGameState()))),
      contexts_(contexts),
      services_(services) {}

// An entity may have lost either component between being collected and being handled, so both are
// checked again.
bool EnteringChapterGameStateSystem::Filter(GameEntity& entity) {
  return entity.isChapterGameState() && entity.isOnEnteringGameState();
}

void EnteringChapterGameStateSystem::Execute(std::span<GameEntity* const>) {
  GameContext& game = contexts_.game();
  LevelUI::ShowBasePanels("PanelBases/Meta");
  if (services_.queues != nullptr) (*services_.queues)[kChapterQueue];
  if (GameEntity* camera = game.cameraEntity()) {
    // Bounds of zero size leave the camera no room to move, and equal limits of 8 leave it no room
    // to zoom. kCameraSize has to stay equal to these limits.
    camera->ReplaceCameraBounds(Bounds{engine::Vec3{}, engine::Vec3{}}, MinMax{8, 8});
    camera->ReplacePosition(engine::Vec3{0, 0, -10});
    // The zoom the bounds hold it at; a scene is laid out for it.
    camera->ReplaceOrtographicSize(kCameraSize);
  }
  if (IAudioService* audio = LevelRecord::TryService(&AppServices::Audio)) audio->PlayMusic(kMusic, 1);
  // A pending request counts as much as a loaded chapter: LoadChapter is unique, and the load
  // system refuses a request while a chapter is loaded.
  if (!game.isChapter() && !game.hasLoadChapter()) {
    const std::string first = ChapterExtensions::CurrentStoryChapter(services_.save);
    // An empty id means there is no valid story position, so the screen opens without requesting a
    // chapter.
    if (!first.empty()) game.CreateEntity()->AddLoadChapter(first);
  }
  // Home: its page holds the chapter scene in place behind it.
  ChapterExtensions::ShowMetaScreen(false, true);
}

EnteredChapterGameStateSystem::EnteredChapterGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(Phase(GameMatcher::OnEnteredGameState()))), contexts_(contexts) {}

bool EnteredChapterGameStateSystem::Filter(GameEntity& entity) {
  return entity.isChapterGameState() && entity.isOnEnteredGameState();
}

void EnteredChapterGameStateSystem::Execute(std::span<GameEntity* const>) {
  contexts_.game().isWaitUntilChapterSceneReady(true);
}

ExitingChapterGameStateSystem::ExitingChapterGameStateSystem(Contexts& contexts, ChapterServices services)
    : ReactiveSystem(contexts.game().CreateCollector(Phase(GameMatcher::OnExitingGameState()))),
      contexts_(contexts),
      services_(services) {}

bool ExitingChapterGameStateSystem::Filter(GameEntity& entity) {
  return entity.isChapterGameState() && entity.isOnExitingGameState();
}

void ExitingChapterGameStateSystem::Execute(std::span<GameEntity* const>) {
  LevelUI::ShowBasePanels("PanelBases/Empty");
  ChapterExtensions::HideMetaScreen(false);
  GameContext& game = contexts_.game();
  // Saving comes before the unload marks, while the chapter and its tasks have not yet been given
  // up.
  if (services_.save != nullptr) services_.save->SaveChapter(true);
  if (GameEntity* chapter = game.chapterEntity()) chapter->isUnloadChapter(true);
  // A chapter under review loses only its scene here; its entity is not marked for destruction as
  // the loaded chapter's will be.
  if (GameEntity* review = game.chapterReviewEntity()) review->isUnloadChapterScene(true);
}

ExitedChapterGameStateSystem::ExitedChapterGameStateSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(Phase(GameMatcher::OnExitedGameState()))) {}

bool ExitedChapterGameStateSystem::Filter(GameEntity& entity) {
  return entity.isChapterGameState() && entity.isOnExitedGameState();
}

void ExitedChapterGameStateSystem::Execute(std::span<GameEntity* const>) {}

ChapterSceneReadySystem::ChapterSceneReadySystem(Contexts& contexts, ChapterServices services)
    : contexts_(contexts), services_(services) {
  // Lets the system rest while no entity carries the waiting flag.
  SetIdleWhenGroupEmpty(contexts.game().GetGroup(GameMatcher::WaitUntilChapterSceneReady()));
}

void ChapterSceneReadySystem::Execute() {
  GameContext& game = contexts_.game();
  if (!game.isWaitUntilChapterSceneReady()) return;
  GameEntity* active = game.activeGameStateEntity();
  if (active == nullptr) return;
  // A transition holds the wait whichever game state is active.
  if (game.GetGroup(GameMatcher::GameStateTransition()).count() > 0 ||
      game.GetGroup(GameMatcher::TransitionGameState()).count() > 0)
    return;
  // Popups and queued actions hold the wait only while the chapter state is active. If the player
  // has moved to another state, an open popup does not matter and the flag drops once the
  // transitions are over.
  if (active->isChapterGameState() &&
      (UIPopupShortcutBase::HasActivePopup() || QueueBusy(services_.queues, ActionQueueService::kDefaultQueue) ||
       QueueBusy(services_.queues, EnteringChapterGameStateSystem::kChapterQueue)))
    return;
  game.isWaitUntilChapterSceneReady(false);
}
