/*
 * Drives what the player sees during a tutorial step: closes a popup, shows an object after an
 * animation, fades a canvas group in, and highlights board cells, pieces or UI elements. The
 * highlighting steps look HighlightModule up at each use and do nothing while there is none. Those
 * that wait before highlighting keep their routine in pending_, so that Exit can stop it before it
 * marks anything for a step already left. HighlightUI takes its wait from a FadeInTutorialStep on
 * the same game object, which ties the two steps' timing together.
 */
#include "game/tasks/tutorial/steps/HighlightTutorialSteps.h"

#include <algorithm>
#include <utility>

#include "game/map/chapters/ChapterTaskEvents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "ui/overlays/HighlightModule.h"
#include "ui/popups/RewardPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

const engine::FieldTable<ClosePopupOnTutorialStep>& ClosePopupOnTutorialStep::Fields() {
  using T = ClosePopupOnTutorialStep;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("popupId", &T::popupId);
  return table;
}

void ClosePopupOnTutorialStep::Enter(const std::string&) {
  if (auto* control = UIManager::GetModule<UIControlModule>()) control->HidePopup(popupId);
}

const engine::FieldTable<AppearAfterChapterTasksAnimationComplete>& AppearAfterChapterTasksAnimationComplete::Fields() {
  using T = AppearAfterChapterTasksAnimationComplete;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("go", &T::go);
  return table;
}

void AppearAfterChapterTasksAnimationComplete::Enter(const std::string&) {
  // A second Enter without an Exit between must not add the listener again, since Exit removes it
  // once.
  if (listening_) return;
  ChapterTaskEvents::TasksPopupAnimationCompleted.AddListener(
      {this, &AppearAfterChapterTasksAnimationComplete::OnAnimationCompleted});
  listening_ = true;
}

void AppearAfterChapterTasksAnimationComplete::Exit() {
  if (!listening_) return;
  ChapterTaskEvents::TasksPopupAnimationCompleted.RemoveListener(
      {this, &AppearAfterChapterTasksAnimationComplete::OnAnimationCompleted});
  listening_ = false;
}

void AppearAfterChapterTasksAnimationComplete::OnAnimationCompleted() {
  // The object is tested when the event arrives, not on Enter, because it may be unset or gone by
  // then.
  if (go) go->SetActive(true);
}

const engine::FieldTable<FadeInTutorialStep>& FadeInTutorialStep::Fields() {
  using T = FadeInTutorialStep;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("canvasGroup", &T::canvasGroup)
                                                 .Field("duration", &T::duration)
                                                 .Field("delay", &T::delay);
  return table;
}

void FadeInTutorialStep::Enter(const std::string&) {
  if (ui::CanvasGroup* group = canvasGroup.get()) {
    // Hidden and closed to input at once, before the routine's delay, so the group neither shows
    // nor reacts while it waits. Input comes back only when the fade has finished.
    group->SetAlpha(0);
    group->SetInteractable(false);
  }
  StartRoutine(Fade());
}

engine::Routine FadeInTutorialStep::Fade() {
  co_await engine::WaitForSeconds{delay};
  // The group is tested again after each wait, because it can be destroyed while the routine is
  // suspended.
  if (canvasGroup) canvasGroup->SetAlpha(0);
  // A duration of 0 skips the loop, and with it the division, and goes straight to full alpha.
  // With duration 1 and frames of 0.25 seconds the alpha runs 0, 0.25, 0.5, 0.75, and the code
  // after the loop sets the final 1.
  for (float elapsed = 0; elapsed < duration; elapsed += gameObject()->engine().time().deltaTime) {
    if (canvasGroup) canvasGroup->SetAlpha(elapsed / duration);
    co_await engine::NextFrame{};
  }
  if (ui::CanvasGroup* group = canvasGroup.get()) {
    group->SetInteractable(true);
    group->SetAlpha(1);
  }
}

const engine::FieldTable<HighlightBoard>& HighlightBoard::Fields() {
  using T = HighlightBoard;
  // The cells are exposed as two number columns, one of x and one of y, whose entries belong
  // together by index.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("pieceIds", &T::pieceIds)
                                                 .Property("tilePositions.x", &T::TileX, &T::SetTileX)
                                                 .Property("tilePositions.y", &T::TileY, &T::SetTileY)
                                                 .Field("useSortingOrders", &T::useSortingOrders);
  return table;
}

std::vector<int32_t> HighlightBoard::TileX() const {
  std::vector<int32_t> column;
  for (engine::Vec2Int cell : tilePositions) column.push_back(cell.x);
  return column;
}

std::vector<int32_t> HighlightBoard::TileY() const {
  std::vector<int32_t> column;
  for (engine::Vec2Int cell : tilePositions) column.push_back(cell.y);
  return column;
}

void HighlightBoard::SetTileX(std::vector<int32_t> column) {
  // Grows to the longer column but never shrinks, so the two setters can run in either order: x
  // {1, 2} and then y {4, 5} give the cells (1, 4) and (2, 5).
  tilePositions.resize(std::max(tilePositions.size(), column.size()));
  for (size_t i = 0; i < column.size(); ++i) tilePositions[i].x = column[i];
}

void HighlightBoard::SetTileY(std::vector<int32_t> column) {
  tilePositions.resize(std::max(tilePositions.size(), column.size()));
  for (size_t i = 0; i < column.size(); ++i) tilePositions[i].y = column[i];
}

void HighlightBoard::Enter(const std::string&) {
  auto* module = UIManager::GetModule<HighlightModule>();
  if (module == nullptr) return;
  // Piece ids win when both lists are filled, and the cells are then ignored. With both empty the
  // board's present highlight is left alone.
  if (!pieceIds.empty()) {
    module->RemoveBoardHighlight();
    module->HighlightPieces(pieceIds, useSortingOrders);
  } else if (!tilePositions.empty()) {
    // The cells are made for the board shown now, which may have grown.
    module->InitializeForCurrentBoard();
    module->RemoveBoardHighlight();
    module->HighlightTiles(tilePositions);
  }
}

void HighlightBoard::Exit() {
  if (auto* module = UIManager::GetModule<HighlightModule>()) module->RemoveBoardHighlight();
}

const engine::FieldTable<HighlightUI>& HighlightUI::Fields() {
  using T = HighlightUI;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Property("objects.id", &T::Ids<&T::objects>, &T::SetIds<&T::objects>)
          .Property("objects.raycast", &T::Raycasts<&T::objects>, &T::SetRaycasts<&T::objects>)
          .Property("objectStartWith.id", &T::Ids<&T::objectStartWith>, &T::SetIds<&T::objectStartWith>)
          .Property("objectStartWith.raycast", &T::Raycasts<&T::objectStartWith>, &T::SetRaycasts<&T::objectStartWith>);
  return table;
}

// List names the member vector at compile time, so one body serves both objects and
// objectStartWith in the table above.
template <std::vector<HighlightUI::Data> HighlightUI::*List>
std::vector<std::string> HighlightUI::Ids() const {
  std::vector<std::string> column;
  for (const Data& data : this->*List) column.push_back(data.id);
  return column;
}

template <std::vector<HighlightUI::Data> HighlightUI::*List>
void HighlightUI::SetIds(std::vector<std::string> column) {
  std::vector<Data>& list = this->*List;
  // Ids and raycast flags come as separate columns joined by index. Growing without shrinking
  // keeps what the other setter has already filled in.
  list.resize(std::max(list.size(), column.size()));
  for (size_t i = 0; i < column.size(); ++i) list[i].id = std::move(column[i]);
}

template <std::vector<HighlightUI::Data> HighlightUI::*List>
std::vector<bool> HighlightUI::Raycasts() const {
  std::vector<bool> column;
  for (const Data& data : this->*List) column.push_back(data.raycast);
  return column;
}

template <std::vector<HighlightUI::Data> HighlightUI::*List>
void HighlightUI::SetRaycasts(std::vector<bool> column) {
  std::vector<Data>& list = this->*List;
  list.resize(std::max(list.size(), column.size()));
  for (size_t i = 0; i < column.size(); ++i) list[i].raycast = column[i];
}

void HighlightUI::Enter(const std::string&) {
  // Waits as long as the fade on the same object asks for; without a fade the wait is 0.
  const auto* fade = gameObject()->GetComponent<FadeInTutorialStep>();
  pending_ = StartRoutine(HighlightAfter(fade != nullptr ? fade->GetTutorialDelay() : 0));
}

void HighlightUI::Resume() {
  // A routine still waiting will add the highlights itself, so a new one starts, without delay,
  // only when none is pending.
  if (!pending_) pending_ = StartRoutine(HighlightAfter(0));
}

engine::Routine HighlightUI::HighlightAfter(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  // After a wait the handle is dropped before highlighting, so a later Exit has no routine to stop
  // and Resume can start a new one.
  pending_ = {};
  auto* module = UIManager::GetModule<HighlightModule>();
  if (module == nullptr) co_return;
  // Panels and popups made since the scene began carry highlighters too.
  module->RefreshHighlighters();
  for (const Data& data : objects) module->AddHighlight(data.id, data.raycast, true);
  for (const Data& data : objectStartWith) module->AddHighlightToStartsWith(data.id, data.raycast, true);
}

void HighlightUI::Exit() {
  // The routine is stopped before the removals; otherwise it could wake later and highlight
  // elements for a step already left. The removals run whether or not the wait had ended.
  if (pending_) StopRoutine(pending_);
  pending_ = {};
  auto* module = UIManager::GetModule<HighlightModule>();
  if (module == nullptr) return;
  for (const Data& data : objects) module->RemoveHighlight(data.id);
  for (const Data& data : objectStartWith) module->RemoveHighlightToStartsWith(data.id);
}

const engine::FieldTable<HighlightDarkestDungeonCurrencyTutorialStep>&
HighlightDarkestDungeonCurrencyTutorialStep::Fields() {
  using T = HighlightDarkestDungeonCurrencyTutorialStep;
  static const engine::FieldTable<T> table = engine::FieldTable<T>().Field("highlightId", &T::highlightId);
  return table;
}

void HighlightDarkestDungeonCurrencyTutorialStep::Enter(const std::string&) {
  pending_ = StartRoutine(HighlightLater());
}

engine::Routine HighlightDarkestDungeonCurrencyTutorialStep::HighlightLater() {
  co_await engine::WaitForSeconds{kDelay};
  pending_ = {};
  // With the reward popup up when the delay ends, the highlight is dropped, not postponed: neither
  // pending_ nor highlighted_ is set, so a later Pause and Resume do not bring it back.
  if (UIPopupShortcutBase::IsActive(UIViews::Popup::Reward.ID())) co_return;
  if (auto* module = UIManager::GetModule<HighlightModule>()) {
    module->AddHighlight(highlightId, true, true);
    // Records that this step added the highlight, so Exit removes it only in that case.
    highlighted_ = true;
  }
}

void HighlightDarkestDungeonCurrencyTutorialStep::Exit() {
  if (pending_) StopRoutine(pending_);
  pending_ = {};
  if (!highlighted_) return;
  highlighted_ = false;
  if (auto* module = UIManager::GetModule<HighlightModule>()) module->RemoveHighlight(highlightId);
}

void HighlightDarkestDungeonCurrencyTutorialStep::Pause() {
  // Must be worked out before Exit, which clears both pending_ and highlighted_. Keeping an
  // earlier true lets a second Pause in a row still be followed by a working Resume.
  paused_ = paused_ || pending_ || highlighted_;
  Exit();
}

void HighlightDarkestDungeonCurrencyTutorialStep::Resume() {
  if (!paused_) return;
  paused_ = false;
  // Starts over with the full delay and a new check for the reward popup, even if the highlight
  // was already showing when the step was paused.
  pending_ = StartRoutine(HighlightLater());
}
