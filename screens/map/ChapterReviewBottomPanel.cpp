/*
 * Tracks whether the scene elements of a reviewed chapter have finished moving, and publishes that
 * to the template as a property. On appearing after a completed chapter, the panel creates a game
 * entity that carries it as listener for both animation and sparkle completion. Either event leads
 * to a fresh scan of the chapter's elements. The listener entity is destroyed when the panel
 * disappears or is destructed.
 */
#include "screens/map/ChapterReviewBottomPanel.h"

#include "ecs/Contexts.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"

// These instantiations match the extern template declarations in the header, which keep other
// sources from compiling the same code.
template class UIFrame<ChapterReviewBottomPanelProperties>;
template class UIPanel<ChapterReviewBottomPanelProperties>;

const engine::FieldTable<ChapterReviewBottomPanel>& ChapterReviewBottomPanel::Fields() {
  using T = ChapterReviewBottomPanel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPanel<ChapterReviewBottomPanelProperties>::Fields())
                                                 .Field("textAnim", &T::textAnim)
                                                 .Property<bool>("IsCompletedReview", &T::IsCompletedReview)
                                                 .Property<bool>("IsAnimationComplete", &T::IsAnimationComplete)
                                                 .Method("PlayContinueAnimation", &T::PlayContinueAnimation);
  return table;
}

bool ChapterReviewBottomPanel::IsReviewOfCompletedChapter() {
  GameEntity* review = Contexts::sharedInstance().game().chapterReviewEntity();
  return review != nullptr && review->hasLoadChapterReview() && review->loadChapterReview().isChapterComplete;
}

// Covers a panel destroyed without disappearing first. After a normal disappearance the handle is
// already reset, so this second call does nothing.
ChapterReviewBottomPanel::~ChapterReviewBottomPanel() { OnBeforeDisappear(); }

void ChapterReviewBottomPanel::OnBeforeAppear() {
  isCompletedReview_ = IsReviewOfCompletedChapter();
  isAnimationComplete_ = false;
  // The strings must match the property names registered in Fields().
  OnPropertyChanged("IsCompletedReview");
  OnPropertyChanged("IsAnimationComplete");
  // For a review that follows no completion there is no listener, and IsAnimationComplete stays
  // false.
  if (!isCompletedReview_) return;
  GameEntity* listener = Contexts::sharedInstance().game().CreateEntity();
  // The entity now refers to this panel, so it must not outlive it.
  listener->AddAnyChapterSceneElementAnimationCompleteListener(this);
  listener->AddAnyChapterSceneElementSparkleCompleteListener(this);
  listener_ = entities::EntityHandle<GameEntity>(listener);
}

void ChapterReviewBottomPanel::OnBeforeDisappear() {
  if (GameEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void ChapterReviewBottomPanel::UpdateAnimationComplete() {
  GameContext& game = Contexts::sharedInstance().game();
  bool pending = false;
  if (game.hasChapterReview())
    for (GameEntity* element : ContextsExtensions::GetEntitiesWithChapterSceneElement(game, game.chapterReview().id)) {
      // An element holds the panel back while it is animating, or is marked completed, without its
      // animation being flagged complete. One that is neither animating nor completed does not
      // count, unless it still sparkles.
      const bool unfinished = !element->isChapterSceneElementAnimationComplete() &&
                              (element->isChapterSceneElementAnimating() || element->hasChapterSceneElementCompleted());
      const bool sparkling =
          element->isChapterSceneElementSparkle() && !element->isChapterSceneElementSparkleComplete();
      if (unfinished || sparkling) {
        pending = true;
        break;
      }
    }
  // With no chapter review nothing is scanned, and the result is complete.
  isAnimationComplete_ = !pending;
  OnPropertyChanged("IsAnimationComplete");
}

void ChapterReviewBottomPanel::OnAnyChapterSceneElementAnimationComplete(GameEntity*) { UpdateAnimationComplete(); }
void ChapterReviewBottomPanel::OnAnyChapterSceneElementSparkleComplete(GameEntity*) { UpdateAnimationComplete(); }

void ChapterReviewBottomPanel::PlayContinueAnimation() {
  engine::Animation* animation = textAnim.get();
  if (!animation) return;
  animation->Play("TextReveal");
  animation->PlayQueued("TextBounce");
}
