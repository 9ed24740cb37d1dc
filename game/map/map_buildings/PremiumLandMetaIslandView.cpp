#include "game/map/map_buildings/PremiumLandMetaIslandView.h"

#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<PremiumLandMetaIslandView>& PremiumLandMetaIslandView::Fields() {
  using T = PremiumLandMetaIslandView;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("lockedState", &T::lockedState).Field("unlockedState", &T::unlockedState);
  return table;
}

void PremiumLandMetaIslandView::RegisterListeners() {
  if (listener_ == nullptr) {
    listener_ = Contexts::sharedInstance().meta().CreateEntity();
    listener_->AddAnyPremiumLandListener(this);
  }
  UpdateState();
}

void PremiumLandMetaIslandView::DeregisterListeners() {
  if (listener_ == nullptr) return;
  listener_->Destroy();
  listener_ = nullptr;
}

void PremiumLandMetaIslandView::OnAnyPremiumLand(MetaEntity*, DateTime,
                                                 const OrderedMap<std::string, PremiumLandComponent_SpawnData>&) {
  UpdateState();
}

void PremiumLandMetaIslandView::UpdateState() {
  const bool bought = Contexts::sharedInstance().meta().hasPremiumLand();
  if (unlockedState) unlockedState->SetActive(bought);
  if (lockedState) lockedState->SetActive(!bought);
}
