/*
 * Fills a list with one entry per established producer and empties it once the popup is gone. Each
 * entry may hold two view models, which are initialized separately and torn down through the
 * handler set on its list handle.
 */
#include "screens/popups/ProductionPopup.h"

#include "ecs/Contexts.h"
#include "framework/utils/lists/ListController.h"
#include "game/island/production/ProducerViewModel.h"
#include "game/island/production/ProductionExtensions.h"
#include "game/island/production/SimpleProducerViewModel.h"
#include "generated/MetaEntity.h"
#include "generated/game/core/common/common.ecs.h"
#include "generated/game/core/config/config.ecs.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<ProductionPopup>& ProductionPopup::Fields() {
  using T = ProductionPopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<>::Fields()).Field("producerList", &T::producerList);
  return table;
}

void ProductionPopup::OnPropertiesSet() {
  ListController* list = producerList.get();
  if (list == nullptr) return;
  // Cleared before filling, so setting the properties again doesn't list a producer twice.
  list->ClearList();
  for (MetaEntity* producer : ProductionExtensions::GetEstablishedProducers(Contexts::sharedInstance().meta())) {
    ListController::ListElementHandle& handle = list->AddElement();
    if (engine::GameObject* object = handle.SceneObject()) {
      // The entry takes the entity itself, the building only its id; either part may be absent
      // from the object.
      if (auto* entry = object->GetComponent<SimpleProducerViewModel>()) entry->Initialize(producer);
      if (auto* building = object->GetComponentInChildren<ProducerViewModel>(true))
        building->Initialize(producer->uniqueId().id);
    }
    // Captures nothing and finds the view models again on the removed object, so it doesn't depend
    // on pointers from this loop.
    handle.OnDestroy([](engine::GameObject* removed) {
      if (removed == nullptr) return;
      if (auto* entry = removed->GetComponent<SimpleProducerViewModel>()) entry->Destroy();
      if (auto* building = removed->GetComponentInChildren<ProducerViewModel>(true)) building->Destroy();
    });
  }
}

void ProductionPopup::OnAfterDisappear() {
  if (ListController* list = producerList.get()) list->ClearList();
}
