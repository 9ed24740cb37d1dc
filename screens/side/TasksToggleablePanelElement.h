#pragma once

#include <cstdint>
#include <vector>

#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "screens/side/ToggleablePanelElement.h"

class MetaEntity;
class QuestEntity;

// The tasks' button in the side column: shown on the home island while any
// task exists, with a badge while a task of some set waits to be claimed;
// it opens the tasks.
class TasksToggleablePanelElement final : public ToggleablePanelElement,
                                          public IAnyTaskListener,
                                          public IAnyTaskCompletedListener,
                                          public IAnyTaskProgressionListener {
  ENGINE_REFLECT(TasksToggleablePanelElement)

  void Activated() override;
  void Deactivated() override;

  void UpdateStatus();
  void OpenPopup();

  void OnAnyTask(QuestEntity*, double, double) override { UpdateStatus(); }
  void OnAnyTaskCompleted(QuestEntity*) override { UpdateStatus(); }
  void OnAnyTaskProgression(MetaEntity*, int32_t, const std::vector<int32_t>&) override { UpdateStatus(); }

 protected:
  void OnDestroy() override { Deactivated(); }

 private:
  entities::EntityHandle<QuestEntity> questListener_;
  entities::EntityHandle<MetaEntity> metaListener_;
};
