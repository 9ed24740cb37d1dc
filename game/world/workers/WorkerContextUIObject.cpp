/*
 * Shows planting progress by listening to the worker and turning the remaining time into a fill.
 * OnShow starts from a clean state, registers and draws the current progress at once; OnHide
 * undoes the registration.
 */
#include "game/world/workers/WorkerContextUIObject.h"

#include "game/world/workers/WorkerExtensions.h"
#include "generated/GameEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

const engine::FieldTable<WorkerContextUIObject>& WorkerContextUIObject::Fields() {
  using V = WorkerContextUIObject;
  static const engine::FieldTable<V> table = engine::FieldTable<V>()
                                                 .Inherit(ContextUIObject::Fields())
                                                 .Field("bar", &V::bar)
                                                 .Field("boostedBar", &V::boostedBar);
  return table;
}

void WorkerContextUIObject::OnShow() {
  // Drops an earlier registration first, so showing twice does not listen twice.
  OnHide();
  GameEntity* owner = gameEntity();
  if (ui::Image* fill = bar.get()) fill->SetFillAmount(0);
  if (owner == nullptr) return;
  owner->AddWorkerPlantingListener(static_cast<IWorkerPlantingListener*>(this));
  listened_ = entities::EntityHandle<GameEntity>(owner);
  // Must precede the call below, which divides by this duration.
  collectTime_ = WorkerExtensions::GetWorkerPlantDuration(*owner);
  if (owner->hasWorkerPlanting()) OnWorkerPlanting(owner, owner->workerPlanting().time);
  if (ui::Image* boosted = boostedBar.get()) boosted->gameObject()->SetActive(false);
  if (ui::Image* fill = bar.get()) fill->gameObject()->SetActive(true);
}

void WorkerContextUIObject::OnHide() {
  // Unregisters from the worker recorded in OnShow, which need not be the one gameEntity() returns
  // now.
  if (GameEntity* owner = listened_.Get(); owner != nullptr && owner->hasWorkerPlantingListener())
    owner->RemoveWorkerPlantingListener(static_cast<IWorkerPlantingListener*>(this));
  listened_.Reset();
}

void WorkerContextUIObject::OnWorkerPlanting(GameEntity*, float time) {
  // A cycle of no length is done as soon as it starts.
  const float fill = collectTime_ > 0 ? (collectTime_ - time) / collectTime_ : 1.0f;
  if (ui::Image* image = bar.get()) image->SetFillAmount(fill);
}
