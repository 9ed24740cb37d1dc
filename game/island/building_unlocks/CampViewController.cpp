/*
 * Keeps the camp's look and its collider in step with the player's map index. Initialize applies
 * the current state, then registers the controller on a meta entity created for it, so later
 * progression changes come back through OnAnyMapProgression to the same UpdateStatus. Destroy
 * gives that entity up and is reached both from StopAll and from the engine's OnDestroy.
 */
#include "game/island/building_unlocks/CampViewController.h"

#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/views/views.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

const engine::FieldTable<CampViewController>& CampViewController::Fields() {
  using T = CampViewController;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Field("collider", &T::collider)
                                                 .Field("levels", &T::levels)
                                                 .Field("currentLevel", &T::currentLevel);
  return table;
}

std::vector<CampViewController*> CampViewController::Find(GameEntity& board) {
  if (!board.hasView() || !board.view().controller) return {};
  return board.view().controller->gameObject()->GetComponentsInChildren<CampViewController>(true);
}

void CampViewController::InitializeAll(GameEntity& board) {
  for (CampViewController* camp : Find(board)) camp->Initialize();
}

void CampViewController::StopAll(GameEntity& board) {
  for (CampViewController* camp : Find(board)) camp->Destroy();
}

void CampViewController::Initialize() {
  UpdateStatus();
  // A repeated Initialize refreshes the look but keeps the first listener entity, so the
  // controller is not registered twice.
  if (listener_ != nullptr) return;
  listener_ = Contexts::sharedInstance().meta().CreateEntity();
  listener_->AddAnyMapProgressionListener(this);
}

void CampViewController::Destroy() {
  // A null listener means nothing is registered, so StopAll and a later OnDestroy can both come
  // through here.
  if (listener_ == nullptr) return;
  if (listener_->hasAnyMapProgressionListener()) listener_->RemoveAnyMapProgressionListener(this);
  listener_->Destroy();
  listener_ = nullptr;
}

void CampViewController::OnDestroy() { Destroy(); }

void CampViewController::UpdateStatus() {
  MetaContext& meta = Contexts::sharedInstance().meta();
  const int32_t index = meta.hasMapProgression() ? meta.mapProgression().currentIndex : 0;
  // Untouchable until the map has been started.
  if (collider) collider->SetEnabled(index != 0);
  // The default of -1 matches no real index, so the first call sets the objects even at index 0.
  // With three levels and index 1, only levels[1] is left active.
  if (index == currentLevel) return;
  currentLevel = index;
  for (size_t k = 0; k < levels.size(); ++k)
    if (levels[k]) levels[k]->SetActive(static_cast<int32_t>(k) == index);
}

void CampViewController::OnAnyMapProgression(MetaEntity*, int32_t, double) { UpdateStatus(); }
