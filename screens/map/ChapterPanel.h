#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "ui/frames/UIPanel.h"

class ChapterViewModel;

// The bar of the chapter's home page: the story's card with its tasks done,
// the chapter's open tasks, a look at the chapter that follows, and the way
// back to the islands. The popups are the ones the template names.
class ChapterPanel final : public UIPanel<> {
  ENGINE_REFLECT(ChapterPanel)
  engine::Ref<ChapterViewModel> viewModel;
  std::string tasksPopup;
  std::string newChapterPopup;

  // The open tasks; once the story's last chapter is done, its "Coming
  // Soon" message alone.
  void OpenTasks();
  void OpenNextChapter();
  void BackToIslands();
};
