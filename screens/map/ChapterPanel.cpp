/*
 * Handles the chapter bar's three actions and exposes them, with the bound fields, by name. Both
 * popup actions first ask the game context how far the story has come, then go through one helper
 * that shows a popup by the id held in a field. Going back to the islands loads the main world
 * directly.
 */
#include "screens/map/ChapterPanel.h"

#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "game/map/chapters/ChapterExtensions.h"
#include "game/map/chapters/ChapterViewModel.h"
#include "generated/GameContext.h"
#include "screens/panels/CenterPanel.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

void ShowPopupNamed(const std::string& id) {
  // The manager instance is tested first, so no module is asked for when there is no UI.
  UIControlModule* control = UIManager::GetInstance() != nullptr ? UIManager::GetModule<UIControlModule>() : nullptr;
  if (id.empty() || control == nullptr) {
    // When both the id and the UI are absent, the warning names the empty id.
    Dbg::LogWarning("The chapter panel cannot show \"" + id + "\": " + (id.empty() ? "no popup id" : "no UI"));
    return;
  }
  control->ShowPopup(id, PropertiesUpdate());
}

}  // namespace

const engine::FieldTable<ChapterPanel>& ChapterPanel::Fields() {
  using T = ChapterPanel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPanel<>::Fields())
                                                 .Field("viewModel", &T::viewModel)
                                                 .Field("tasksPopup", &T::tasksPopup)
                                                 .Field("newChapterPopup", &T::newChapterPopup)
                                                 .Method("OpenTasks", &T::OpenTasks)
                                                 .Method("OpenNextChapter", &T::OpenNextChapter)
                                                 .Method("BackToIslands", &T::BackToIslands);
  return table;
}

void ChapterPanel::OpenTasks() {
  if (viewModel) viewModel->OpenChapterTasksPopup();
  // The view model is told in either case; only the popup depends on the story still running.
  if (!ChapterExtensions::IsStoryFinished(Contexts::sharedInstance().game())) ShowPopupNamed(tasksPopup);
}

void ChapterPanel::OpenNextChapter() {
  // An empty next id means no chapter follows, so nothing opens.
  if (!ChapterExtensions::NextChapterId(Contexts::sharedInstance().game()).empty()) ShowPopupNamed(newChapterPopup);
}

void ChapterPanel::BackToIslands() { HudNavigation::LoadMainWorld("default"); }
