#pragma once

#include <string>

#include "game/map/chapters/ChapterTaskEvents.h"
#include "platform/engine/Event.h"
#include "ui/frames/UIPopup.h"

class ChapterViewModel;
class ListController;
class UIAnimatedProgressBar;
class UIRewardNode;
namespace ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace ui

// The chapter's open tasks as rows over a bar of those done. Opened again in
// the same chapter it shows only what changed: rows of tasks done since
// leave, rows of newly open tasks come in, and the bar runs up.
class ChapterTasksPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(ChapterTasksPopup)
  static constexpr const char* kHighlight = "Stars";
  // Raised once the rows have finished moving.
  static inline engine::Event<>& ChapterTasksPopupAnimationCompleted = ChapterTaskEvents::TasksPopupAnimationCompleted;

  engine::Ref<UIAnimatedProgressBar> bar;
  engine::Ref<ui::Text> barText;
  engine::Ref<ui::Image> barFill;  // optional: filled as the bar moves
  engine::Ref<ListController> listController;
  engine::Ref<ui::CanvasGroup> listCanvasGroup;

  int AnimationCount() const { return animationCount_; }
  // The rows take taps only while none is leaving.
  void SetAnimationCount(int count);
  const std::string& lastChapterId() const { return lastChapterId_; }
  // A row's task is being paid: its restoration plays in the scene, which
  // the list would cover.
  void OnTaskRequested() { Close(); }

 protected:
  void OnInitialized() override;
  void OnDestroy() override;
  void OnBeforeAppear() override;
  void OnAfterAppear() override;
  void OnAfterDisappear() override;

 private:
  void OnBarValueChanged(float value, float length, float fraction);
  engine::Event<float, float, float>::Listener BarListener() { return {this, &ChapterTasksPopup::OnBarValueChanged}; }

  std::string lastChapterId_;
  bool alreadyAppeared_ = false;
  int animationCount_ = 0;
};

// Brings in the chapter after the current one, on its chapter card, with
// what finishing it brings on the reward node when the template has one.
class NewChapterPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(NewChapterPopup)
  engine::Ref<ChapterViewModel> chapterViewModel;
  engine::Ref<UIRewardNode> rewardNode;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;
};
