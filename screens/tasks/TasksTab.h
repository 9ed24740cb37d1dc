#pragma once

#include "platform/engine/GameObject.h"
#include "screens/tabs/Tab.h"

// A tab of the tasks popup: its selected and unselected looks and its page.
class TasksTab final : public Tab {
  ENGINE_REFLECT(TasksTab)
  engine::Ref<engine::GameObject> selectedTab;
  engine::Ref<engine::GameObject> unselectedTab;
  engine::Ref<engine::GameObject> content;

  void OnEnter() override;
  void OnExit() override;

 private:
  void Show(bool selected);
};
