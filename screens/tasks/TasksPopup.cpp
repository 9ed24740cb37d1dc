/*
 * Keeps a listener entity in the meta context from just before the popup appears until after it
 * has disappeared. Both callbacks, for a task set being set and for one being removed, simply
 * close the popup.
 */
#include "screens/tasks/TasksPopup.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"

const engine::FieldTable<TasksPopup>& TasksPopup::Fields() {
  static const engine::FieldTable<TasksPopup> table =
      engine::FieldTable<TasksPopup>().Inherit(UIPopup<UIPopupProperties>::Fields());
  return table;
}

void TasksPopup::OnBeforeAppear() {
  // A listener left from an earlier appearance is kept; a second one would report each change
  // twice.
  if (metaListener_) return;
  MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
  listener->AddAnyTaskSetListener(static_cast<IAnyTaskSetListener*>(this));
  listener->AddAnyTaskSetRemovedListener(static_cast<IAnyTaskSetRemovedListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);
}

void TasksPopup::OnAnyTaskSet(MetaEntity*, const std::optional<DateTime>&) { Close(); }

void TasksPopup::OnAnyTaskSetRemoved(MetaEntity*) { Close(); }

// The entity goes with the popup, so task set changes no longer reach a closed window.
void TasksPopup::OnAfterDisappear() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}
