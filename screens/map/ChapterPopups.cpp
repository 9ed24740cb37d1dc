/*
 * Fills two chapter popups from the current chapter entity. Before appearing, the tasks popup
 * compares its rows with the available task entities: matching rows stay, others leave, and
 * unmatched tasks get new rows. A count of leaving rows, lowered by the rows' hide callbacks,
 * locks the list and raises the completed event when it returns to zero. On a repeat showing the
 * bar keeps its old value until the popup has appeared, then runs to the new one. The new chapter
 * popup takes the next chapter's id from the current chapter's config and destroys its view model
 * after disappearing.
 */
#include "screens/map/ChapterPopups.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/utils/CheckedCast.h"
#include "framework/utils/lists/ListController.h"
#include "game/map/chapters/ChapterExtensions.h"
#include "game/map/chapters/ChapterViewModel.h"
#include "generated/ConfigEntity.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/game/map/chapters/chapters.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/map/ChapterTaskElements.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/progress/UIAnimatedProgressBar.h"
#include "ui/system/UIManager.h"
#include "ui/utils/UIHelper.h"

namespace {

GameEntity* ChapterEntity() { return Contexts::sharedInstance().game().chapterEntity(); }

std::string CountText(int done, int total) { return std::to_string(done) + "/" + std::to_string(total); }

// By its object: the handle of a row removed meanwhile may serve another.
void RemoveRow(ListController& list, const engine::GameObject* row) {
  // A null row, or one no longer in the list, removes nothing. The loop returns right after a
  // removal because its index no longer fits the changed list.
  for (size_t i = 0; row != nullptr && i < list.Length(); ++i)
    if (list.Item(i).SceneObject() == row) {
      list.RemoveElement(list.Item(i));
      return;
    }
}

HighlightModule* Highlights() { return UIManager::GetInstance() ? UIManager::GetModule<HighlightModule>() : nullptr; }

}  // namespace

const engine::FieldTable<ChapterTasksPopup>& ChapterTasksPopup::Fields() {
  using T = ChapterTasksPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("bar", &T::bar)
                                                 .Field("barText", &T::barText)
                                                 .Field("barFill", &T::barFill)
                                                 .Field("listController", &T::listController)
                                                 .Field("listCanvasGroup", &T::listCanvasGroup)
                                                 .Property("AnimationCount", &T::AnimationCount);
  return table;
}

// Zero both unlocks the list and raises the completed event, so code that only wants to reset the
// count must write animationCount_ itself, as OnBeforeAppear does.
void ChapterTasksPopup::SetAnimationCount(int count) {
  animationCount_ = count;
  if (listCanvasGroup) listCanvasGroup->SetInteractable(count == 0);
  if (count == 0) ChapterTasksPopupAnimationCompleted.Invoke();
}

void ChapterTasksPopup::OnInitialized() {
  if (bar) bar->OnValueChanged.AddListener(BarListener());
}

void ChapterTasksPopup::OnDestroy() {
  // The listener holds a plain pointer to this popup, so it must not stay on the bar;
  // BarListener() builds the same object and method pair that was added.
  if (bar) bar->OnValueChanged.RemoveListener(BarListener());
  UIPopup<UIPopupProperties>::OnDestroy();
}

void ChapterTasksPopup::OnBarValueChanged(float value, float length, float fraction) {
  // Filled before the checks below, so the image follows the bar even when there is no chapter or
  // label.
  if (barFill) barFill->SetFillAmount(fraction);
  GameEntity* chapter = ChapterEntity();
  if (chapter == nullptr || !chapter->hasChapterProgression() || !barText || length <= 0) return;
  // The label counts a task only once the bar has reached it: with 10 tasks and a length of 10, a
  // value of 4.6 gives 4/10.
  const int total = chapter->chapterProgression().totalTasks;
  // A hair added so a settled 3 of 10 does not floor to 2 through the float
  // division.
  const double done = std::floor(static_cast<double>(value) / length * total + 1e-4);
  barText->SetText(CountText(CheckedCast<int>(done), total));
}

// On a repeat showing, say rows A, B and C meet available tasks B, C and D. B and C keep their
// rows and drop out of pending, A is hidden and counted, and D, still in pending, gets a new row
// with the appear clip.
void ChapterTasksPopup::OnBeforeAppear() {
  // Written directly, since SetAnimationCount(0) would raise the completed event before the rows
  // have been compared.
  animationCount_ = 0;
  if (listCanvasGroup) listCanvasGroup->SetInteractable(true);
  GameEntity* chapter = ChapterEntity();
  const std::string chapterId = chapter && chapter->hasUniqueId() ? chapter->uniqueId().id : std::string();
  // A change of chapter makes this a first showing again. With no chapter the id is empty, so each
  // such opening counts as a first one.
  if (lastChapterId_.empty() || lastChapterId_ != chapterId) {
    lastChapterId_ = chapterId;
    alreadyAppeared_ = false;
  }

  GameContext& game = Contexts::sharedInstance().game();
  std::vector<GameEntity*> pending;
  game.GetGroup(GameMatcher::AllOf(GameMatcher::ChapterTask(), GameMatcher::ChapterTaskAvailable()))
      .GetEntities(pending);

  if (listController) {
    // Copied first: removing a row changes the controller's list.
    std::vector<ListController::ListElementHandle*> rows;
    for (size_t i = 0; i < listController->Length(); ++i) rows.push_back(&listController->Item(i));
    engine::Ref<ChapterTasksPopup> self(this);
    engine::Ref<ListController> list = listController;
    for (ListController::ListElementHandle* row : rows) {
      engine::GameObject* go = row->SceneObject();
      UIChapterTaskElement* element = go ? go->GetComponent<UIChapterTaskElement>() : nullptr;
      const std::string rowId = element ? element->ID() : std::string();
      auto kept = std::find_if(pending.begin(), pending.end(),
                               [&](GameEntity* task) { return task->hasUniqueId() && task->uniqueId().id == rowId; });
      if (element != nullptr && kept != pending.end()) {
        // Taken out of pending so that the loop further down does not add a second row for the
        // same task.
        pending.erase(kept);
      } else if (alreadyAppeared_ && element != nullptr) {
        // Raised before Hide is called, so the count is already up when the hide's callback lowers
        // it.
        SetAnimationCount(animationCount_ + 1);
        // A row still leaving from the last showing is counted again, and
        // its running hide brings the count back down.
        if (!element->IsDisappearing()) {
          engine::Ref<engine::GameObject> rowObject(go);
          // The hide may end after the popup or its list is gone, so both are held as refs and
          // tested before use.
          element->Hide([self, list, rowObject] {
            if (list) RemoveRow(*list, rowObject.get());
            // Clamped because OnBeforeAppear resets the count to zero while a hide from an earlier
            // showing may still be running.
            if (self) self->SetAnimationCount(std::max(0, self->animationCount_ - 1));
          });
        }
      } else {
        // On a first showing, or for a row without a task element, there is no leaving animation
        // and the row goes at once.
        listController->RemoveElement(*row);
      }
    }
  }
  // With no row leaving, no hide callback will raise the event, so the timer raises it instead.
  if (animationCount_ == 0) {
    ChapterTaskTimers::AfterSeconds(0, [] { ChapterTasksPopupAnimationCompleted.Invoke(); });
  }

  if (listController) {
    // Kept rows are settled before the new ones are added, so this pass does not cut short a new
    // row's appear clip.
    for (size_t i = 0; i < listController->Length(); ++i)
      if (engine::GameObject* go = listController->Item(i).SceneObject())
        if (auto* element = go->GetComponent<UIChapterTaskElement>(); element && !element->IsDisappearing())
          element->AppearedClip();
    // The creation callback takes this copy, so setting the flag to true below cannot change how a
    // row comes in.
    const bool animate = alreadyAppeared_;
    for (GameEntity* task : pending)
      listController->AddElement().OnCreate<UIChapterTaskElement>([task, animate](UIChapterTaskElement* element) {
        if (element) element->Show(*task, animate);
      });
  }

  // Only a first showing sets the bar here. If it last stood at 3 and 5 tasks are now done, it
  // stays at 3 until OnAfterAppear runs it to 5.
  if (!alreadyAppeared_ && chapter && chapter->hasChapterProgression()) {
    const ChapterProgressionComponent& progress = chapter->chapterProgression();
    if (bar) {
      // The bar's limits rise from an implied 0: one level, 0 to the total.
      if (progress.totalTasks > 0) bar->Initialize(std::vector<float>{static_cast<float>(progress.totalTasks)}, false);
      bar->SetValue(static_cast<float>(progress.completedTasks), false);
    }
    if (barText) barText->SetText(CountText(progress.completedTasks, progress.totalTasks));
  }
  alreadyAppeared_ = true;
  if (HighlightModule* highlights = Highlights()) highlights->AddHighlight(kHighlight, false, false);
}

void ChapterTasksPopup::OnAfterAppear() {
  GameEntity* chapter = ChapterEntity();
  if (bar && chapter && chapter->hasChapterProgression())
    bar->SetValue(static_cast<float>(chapter->chapterProgression().completedTasks), true);
}

void ChapterTasksPopup::OnAfterDisappear() {
  if (HighlightModule* highlights = Highlights()) highlights->RemoveHighlight(kHighlight);
}

const engine::FieldTable<NewChapterPopup>& NewChapterPopup::Fields() {
  using T = NewChapterPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<UIPopupProperties>::Fields())
                                                 .Field("chapterViewModel", &T::chapterViewModel)
                                                 .Field("rewardNode", &T::rewardNode);
  return table;
}

// Without a current chapter and its config there is no next id to read, so the view model and the
// reward node are left untouched.
void NewChapterPopup::OnBeforeAppear() {
  GameEntity* chapter = ChapterEntity();
  ConfigEntity* config = nullptr;
  if (!chapter || !chapter->hasUniqueId() || !ConfigManager::TryGetConfig(chapter->uniqueId().id, config) ||
      !config->hasChapterConfig())
    return;
  const std::string& next = config->chapterConfig().nextChapterId;
  if (chapterViewModel) chapterViewModel->Initialize(next);
  if (!rewardNode) return;
  const ChapterConfigComponent* nextConfig = ChapterExtensions::ConfigOf(next);
  // A next chapter without a config gives an empty reward too, which hides the node.
  const std::string reward =
      nextConfig ? RewardHelper::PreviewFirstReward(nextConfig->rewardFunctions).first : std::string();
  // A chapter that gives nothing leaves no empty node behind.
  rewardNode->gameObject()->SetActive(!reward.empty());
  if (!reward.empty()) rewardNode->Set(reward);
}

void NewChapterPopup::OnAfterDisappear() {
  if (chapterViewModel) chapterViewModel->Destroy();
}
