/*
 * Shows a tab's selected look and its page together, and the unselected look only when both are
 * off. Entering and exiting both go through Show; each of the three objects is optional.
 */
#include "screens/tasks/TasksTab.h"

const engine::FieldTable<TasksTab>& TasksTab::Fields() {
  using T = TasksTab;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(Tab::Fields())
                                                 .Field("selectedTab", &T::selectedTab)
                                                 .Field("unselectedTab", &T::unselectedTab)
                                                 .Field("content", &T::content);
  return table;
}

// This and OnExit replace the base methods without calling them, so the enter and exit events of
// Tab are not raised for these tabs.
void TasksTab::OnEnter() { Show(true); }

void TasksTab::OnExit() { Show(false); }

void TasksTab::Show(bool selected) {
  if (selectedTab) selectedTab->SetActive(selected);
  if (unselectedTab) unselectedTab->SetActive(!selected);
  if (content) content->SetActive(selected);
}
