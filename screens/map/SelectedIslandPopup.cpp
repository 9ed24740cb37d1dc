/*
 * Fills the island's view model when the popup appears and listens for presses anywhere on the
 * screen until it has gone. A press that hits neither the popup nor the tutorial canvas closes it;
 * closing first clears the island's selected flag, then removes the listener and tears the view
 * model down.
 */
#include "screens/map/SelectedIslandPopup.h"

#include "game/map/islands/IslandViewModel.h"
#include "generated/GameEntity.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UiSystem.h"

template class UIFrame<SelectedIslandPopupProperties>;
template class UIPopup<SelectedIslandPopupProperties>;

const engine::FieldTable<SelectedIslandPopup>& SelectedIslandPopup::Fields() {
  using T = SelectedIslandPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<SelectedIslandPopupProperties>::Fields())
                                                 .Field("tutorialPanel", &T::tutorialPanel)
                                                 .Field("islandViewModel", &T::islandViewModel);
  return table;
}

void SelectedIslandPopup::OnBeforeAppear() {
  if (IslandViewModel* island = islandViewModel.get())
    island->Initialize(properties ? properties->entity.Get() : nullptr);
  // Guards against adding the listener twice when the popup appears again before Unsubscribe has
  // run.
  if (!subscribed_) {
    ui::UiSystem::Of(gameObject()->engine())
        .touch()
        .onFingerDown.AddListener({this, &SelectedIslandPopup::OnFingerDown});
    subscribed_ = true;
  }
  // Looked up by tag only when the reference is still empty, so an assigned panel is kept.
  if (!tutorialPanel) tutorialPanel = gameObject()->engine().FindWithTag(kTutorialCanvasTag);
}

void SelectedIslandPopup::OnFingerDown(const ui::Finger& finger) {
  // Every object under the finger is checked, not just the first, so the popup stays open even if
  // something else covers it at that point. A press that hits nothing also closes it.
  for (const ui::RaycastResult& hit : ui::UiSystem::Of(gameObject()->engine()).RaycastAll(finger.screenPosition)) {
    if (hit.gameObject == nullptr) continue;
    if (hit.gameObject == gameObject() || hit.gameObject->IsChildOf(gameObject())) return;
    if (engine::GameObject* tutorial = tutorialPanel.get())
      if (hit.gameObject == tutorial || hit.gameObject->IsChildOf(tutorial)) return;
  }
  Close();
}

void SelectedIslandPopup::OnBeforeDisappear() {
  if (GameEntity* island = properties ? properties->entity.Get() : nullptr)
    if (island->isSelectedIsland()) island->isSelectedIsland(false);
}

void SelectedIslandPopup::OnAfterDisappear() {
  Unsubscribe();
  if (IslandViewModel* island = islandViewModel.get()) island->Destroy();
}

// Covers a popup destroyed without disappearing first; after a normal close subscribed_ is already
// false and this does nothing.
void SelectedIslandPopup::OnDestroy() { Unsubscribe(); }

void SelectedIslandPopup::Unsubscribe() {
  if (!subscribed_) return;
  ui::UiSystem::Of(gameObject()->engine())
      .touch()
      .onFingerDown.RemoveListener({this, &SelectedIslandPopup::OnFingerDown});
  subscribed_ = false;
}
