#pragma once

#include <optional>

#include "framework/utils/DateTime.h"
#include "generated/MetaEntity.h"
#include "generated/game/tasks/tasks/tasks.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPopup.h"

// The task sets' window: a page per set, switched by its tabs. Its pages are
// bound to the sets as they stood when it opened, so any set added, replaced
// or removed closes it; a chest claim only moves a set's points and keeps it.
class TasksPopup final : public UIPopup<UIPopupProperties>,
                         public IAnyTaskSetListener,
                         public IAnyTaskSetRemovedListener {
  ENGINE_REFLECT(TasksPopup)

  void OnAnyTaskSet(MetaEntity* entity, const std::optional<DateTime>& expireTime) override;
  void OnAnyTaskSetRemoved(MetaEntity* entity) override;

 protected:
  void OnBeforeAppear() override;
  void OnAfterDisappear() override;

 private:
  entities::EntityHandle<MetaEntity> metaListener_;
};
