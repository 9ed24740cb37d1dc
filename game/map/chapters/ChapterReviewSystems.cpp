/*
 * Runs the replay of a chapter's scene from request to close. ChapterReviewAction puts a load
 * request and its own listener on a new entity, and that same entity becomes the review and later
 * the owner of the scene. Once the scene is attached, its elements receive staggered start times,
 * which ChapterReviewAnimationSystem counts down before it completes them and finally makes them
 * sparkle together. The UnloadChapterReview flag restores the camera, panels and meta screen, then
 * hands the entity to the scene unloading. The listener on the entity ends the waiting action.
 */
#include "game/map/chapters/ChapterReviewSystems.h"

#include <vector>

#include "core/action_queue/ActionUI.h"
#include "core/camera/ICameraController.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/map/chapters/ChapterExtensions.h"
#include "game/world/level/LevelUI.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameMatcher.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/entities/Group.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

// Does nothing without a camera entity. The bounds get a zero second vector and the range 8 to 8,
// so neither leaves any play. With moveNow the position also goes straight to the camera's
// controller, if there is one, besides the component.
void PlaceCamera(GameContext& game, engine::Vec3 at, bool moveNow) {
  GameEntity* camera = game.cameraEntity();
  if (camera == nullptr) return;
  camera->ReplaceCameraBounds(Bounds{engine::Vec3{at.x, at.y, 0}, engine::Vec3{}}, MinMax{8, 8});
  camera->ReplacePosition(at);
  if (moveNow && camera->hasCamera())
    if (ICameraController* controller = camera->camera().cameraController.get()) controller->SetPosition(at);
}

}  // namespace

LoadChapterReviewSystem::LoadChapterReviewSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::LoadChapterReview())), contexts_(contexts) {}

bool LoadChapterReviewSystem::Filter(GameEntity& entity) { return entity.hasLoadChapterReview(); }

void LoadChapterReviewSystem::Execute(std::span<GameEntity* const> entities) {
  GameEntity& request = *entities.front();
  GameContext& game = contexts_.game();
  const LoadChapterReviewComponent load = request.loadChapterReview();
  // The ChapterReview component added further down is what marks a review as open, so this test
  // must come before it.
  if (game.hasChapterReview()) {
    Dbg::LogWarning("The review of " + load.id + " is dropped: the review of " + game.chapterReview().id + " is open");
    request.RemoveLoadChapterReview();
    request.isDestroyed(true);
    return;
  }
  ChapterExtensions::HideMetaScreen(load.isChapterComplete);
  // Camera and scene share the same x, -50, so the review stands in view while the loaded
  // chapter's scene stays where it is.
  PlaceCamera(game, engine::Vec3{kOffsetX, 0, -10}, false);
  // LoadChapterReview is deliberately left on the entity: the animation setup matches on it, and
  // the unloading reads isChapterComplete from it.
  request.AddChapterReview(load.id);
  // LoadChapterSceneSystem consumes this and places the scene at the owner's position, so the
  // position has to be set before that system runs.
  request.AddLoadChapterScene(load.id);
  request.ReplacePosition(engine::Vec3{kOffsetX, 0, 0});
  LevelUI::HideAllPopups();
  // The bar under the replay is the player's only way out of it.
  LevelUI::ShowBasePanels("PanelBases/ChapterReview");
}

UnloadChapterReviewSystem::UnloadChapterReviewSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(GameMatcher::UnloadChapterReview())), contexts_(contexts) {}

bool UnloadChapterReviewSystem::Filter(GameEntity& entity) { return entity.isUnloadChapterReview(); }

void UnloadChapterReviewSystem::Execute(std::span<GameEntity* const> entities) {
  GameEntity& review = *entities.front();
  PlaceCamera(contexts_.game(), engine::Vec3{0, 0, -10}, true);
  if (UIManager::IsInitialized())
    if (auto* control = UIManager::GetModule<UIControlModule>()) control->SetBasePanels({}, true);
  // Passes the same flag that HideMetaScreen got on opening; an entity without the load component
  // counts as false.
  ChapterExtensions::ShowMetaScreen(review.hasLoadChapterReview() && review.loadChapterReview().isChapterComplete);
  // UnloadChapterSceneSystem reacts to this flag and removes the scene, its elements and this
  // entity.
  review.isUnloadChapterScene(true);
}

// Matches once a review has received its scene. If the scene could not be built, ChapterScene is
// not added and no element is timed.
InitializeChapterReviewAnimationSystem::InitializeChapterReviewAnimationSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game().CreateCollector(
          GameMatcher::AllOf(GameMatcher::LoadChapterReview(), GameMatcher::ChapterScene()))),
      contexts_(contexts) {}

bool InitializeChapterReviewAnimationSystem::Filter(GameEntity& entity) {
  return entity.hasLoadChapterReview() && entity.hasChapterScene() && entity.hasUniqueId();
}

void InitializeChapterReviewAnimationSystem::Execute(std::span<GameEntity* const> entities) {
  GameEntity& review = *entities.front();
  // Gathered into a list first, so the loop that changes the elements does not walk the index's
  // own result.
  std::vector<GameEntity*> elements;
  for (GameEntity* element :
       ContextsExtensions::GetEntitiesWithChapterSceneElement(contexts_.game(), review.uniqueId().id))
    elements.push_back(element);
  for (GameEntity* element : elements) {
    // Order 0 starts after 0.5, order 1 after 1.0 and order 3 after 2.0; elements with equal order
    // start together.
    element->ReplaceStartChapterSceneElementAnimation(
        static_cast<float>(element->chapterSceneElement().orderInSceneAnimation) * 0.5f + 0.5f);
    // Sets these elements apart from those of the loaded chapter, which the review's sparkle check
    // must not count.
    element->isChapterReviewSceneElement(true);
  }
}

ChapterReviewAnimationSystem::ChapterReviewAnimationSystem(Contexts& contexts)
    : starting_(contexts.game().GetGroup(GameMatcher::StartChapterSceneElementAnimation())),
      elements_(contexts.game().GetGroup(GameMatcher::ChapterReviewSceneElement())),
      finished_(std::make_unique<entities::Collector>(
          contexts.game().GetGroup(GameMatcher::AllOf(GameMatcher::ChapterReviewSceneElement(),
                                                      GameMatcher::ChapterSceneElementAnimationComplete())),
          entities::GroupEvent::Added)) {}

void ChapterReviewAnimationSystem::Initialize() { finished_->Activate(); }

void ChapterReviewAnimationSystem::Execute() {
  // Without a running engine the delta is zero and the countdowns stand still.
  const float delta = engine::Engine::HasCurrent() ? engine::Engine::Current().time().deltaTime : 0.0f;
  std::vector<GameEntity*> starting;
  for (GameEntity* element : starting_.GetEntities(starting)) {
    // A reference into the component, so the subtraction is kept without a Replace. It must not be
    // used after the component is removed below. With 0.5 remaining and frames of 0.2, the element
    // starts on the third frame.
    float& remaining = element->startChapterSceneElementAnimation().remainingTime;
    remaining -= delta;
    if (remaining > 0) continue;
    ChapterExtensions::PlayMetaUnlockEffect();
    // The true asks the element's behaviour to play its unlocking, at whose end it sets
    // ChapterSceneElementAnimationComplete.
    element->ReplaceChapterSceneElementCompleted(true);
    element->RemoveStartChapterSceneElementAnimation();
  }
  // The full check is made only after some element has finished since the last clear.
  if (finished_->count() == 0) return;
  std::vector<GameEntity*> elements;
  elements_.GetEntities(elements);
  bool allDone = true;
  for (GameEntity* element : elements) allDone = allDone && element->isChapterSceneElementAnimationComplete();
  if (allDone)
    for (GameEntity* element : elements) element->isChapterSceneElementSparkle(true);
  // Cleared even when some elements are still running. With three elements ending on different
  // frames, the first two only empty the collector and the third one starts the sparkle.
  finished_->ClearCollectedEntities();
}

void ChapterReviewAction::Start() {
  GameContext& game = Contexts::sharedInstance().game();
  // Its request would be dropped, and nothing would end the wait.
  if (game.hasChapterReview()) {
    Dbg::LogWarning("The review of " + chapterId_ + " is dropped: the review of " + game.chapterReview().id +
                    " is open");
    CompleteAction();
    return;
  }
  GameEntity* review = game.CreateEntity();
  review->AddLoadChapterReview(chapterId_, true);
  // Registered on the entity that will later carry the unload flag, so closing this review is what
  // reaches OnUnloadChapterReview.
  review->AddUnloadChapterReviewListener(this);
  review_ = entities::EntityHandle<GameEntity>(review);
}

void ChapterReviewAction::OnUnloadChapterReview(GameEntity*) {
  if (!IsCompleted()) CompleteAction();
}

// Called from both End and the destructor. Resetting the handle makes the second call find no
// entity, and the listener cannot be left pointing at a dead action.
void ChapterReviewAction::Unregister() {
  if (GameEntity* review = review_.Get())
    if (review->hasUnloadChapterReviewListener()) review->RemoveUnloadChapterReviewListener(this);
  review_.Reset();
}
