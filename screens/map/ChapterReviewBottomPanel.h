#pragma once

#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/Animation.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPanel.h"

class GameEntity;

// What the chapter review's bar is shown with; nothing of its own.
UI_EMPTY_PROPERTIES(ChapterReviewBottomPanelProperties, UIPanelProperties)

// Compiled once, in ChapterReviewBottomPanel.cpp.
extern template class UIFrame<ChapterReviewBottomPanelProperties>;
extern template class UIPanel<ChapterReviewBottomPanelProperties>;

// The bar under a chapter's review scene: after a completed chapter it waits
// for the scene's elements to finish their animations and sparkles.
class ChapterReviewBottomPanel final : public UIPanel<ChapterReviewBottomPanelProperties>,
                                       public IAnyChapterSceneElementAnimationCompleteListener,
                                       public IAnyChapterSceneElementSparkleCompleteListener {
  ENGINE_REFLECT(ChapterReviewBottomPanel)
  engine::Ref<engine::Animation> textAnim;

  ~ChapterReviewBottomPanel() override;
  void OnAnyChapterSceneElementAnimationComplete(GameEntity* entity) override;
  void OnAnyChapterSceneElementSparkleComplete(GameEntity* entity) override;
  void PlayContinueAnimation();

  // Whether the open review follows the chapter's completion.
  static bool IsReviewOfCompletedChapter();

  bool IsCompletedReview() const { return isCompletedReview_; }
  bool IsAnimationComplete() const { return isAnimationComplete_; }

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  void UpdateAnimationComplete();

  entities::EntityHandle<GameEntity> listener_;
  bool isCompletedReview_ = false;
  bool isAnimationComplete_ = false;
};
