/*
 * Decides when the tasks button shows and when it carries a badge, from the entities of the quest
 * and meta contexts. While active it keeps one listener entity in each context; their callbacks
 * lead to UpdateStatus, which recomputes everything from scratch and publishes through
 * PublishOnChange. Activated and Deactivated create and destroy those entities as a pair.
 */
#include "screens/side/TasksToggleablePanelElement.h"

#include "ecs/Contexts.h"
#include "game/tasks/tasks/TaskExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaMatcher.h"
#include "generated/QuestContext.h"
#include "generated/QuestEntity.h"
#include "generated/QuestMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "ui/registry/UIViews.h"

const engine::FieldTable<TasksToggleablePanelElement>& TasksToggleablePanelElement::Fields() {
  using T = TasksToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

// The state is computed before the listeners exist, so the button is right even if no task event
// follows. The handle checks keep a second call from adding another listener entity; such a call
// only recomputes.
void TasksToggleablePanelElement::Activated() {
  UpdateStatus();
  Contexts& contexts = Contexts::sharedInstance();
  if (!questListener_) {
    QuestEntity* listener = contexts.quest().CreateEntity();
    listener->AddAnyTaskListener(static_cast<IAnyTaskListener*>(this));
    listener->AddAnyTaskCompletedListener(static_cast<IAnyTaskCompletedListener*>(this));
    questListener_ = entities::EntityHandle<QuestEntity>(listener);
  }
  if (!metaListener_) {
    MetaEntity* listener = contexts.meta().CreateEntity();
    listener->AddAnyTaskProgressionListener(static_cast<IAnyTaskProgressionListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

// OnDestroy calls this too, perhaps after the column already has. The handles are empty by then,
// so a second run does nothing. Without it the listener entities would keep pointing at this
// object.
void TasksToggleablePanelElement::Deactivated() {
  if (QuestEntity* listener = questListener_.Get()) listener->Destroy();
  questListener_.Reset();
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void TasksToggleablePanelElement::UpdateStatus() {
  Contexts& contexts = Contexts::sharedInstance();
  QuestContext& quest = contexts.quest();
  const bool visible = IsHome() && quest.GetGroup(QuestMatcher::Task()).count() > 0;
  // Cleared first, so a hidden button never keeps an old badge. The flag must be final before
  // PublishOnChange, which shows the badge from it.
  hasNotification_ = false;
  if (visible) {
    // One set with a ready task is enough, so the search stops there.
    for (MetaEntity* set : contexts.meta().GetGroup(MetaMatcher::TaskSet()).GetEntities<MetaEntity>())
      if (TaskExtensions::HasReadyTask(*set)) {
        hasNotification_ = true;
        break;
      }
  }
  PublishOnChange(visible);
}

void TasksToggleablePanelElement::OpenPopup() { UIViews::Popup::Tasks.Show(); }
