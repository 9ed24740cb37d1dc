/*
 * Switches between a locked and an unlocked object, depending on whether the meta context holds
 * the premium land component. RegisterListeners creates a meta entity just to carry the view's
 * listener, each event reads the context again, and DeregisterListeners destroys that entity.
 */
#include "game/map/map_buildings/PremiumLandMetaIslandView.h"

#include "ecs/Contexts.h"
#include "game/map/map_buildings/MapBuildingViewController.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"

const engine::FieldTable<PremiumLandMetaIslandView>& PremiumLandMetaIslandView::Fields() {
  using T = PremiumLandMetaIslandView;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("lockedState", &T::lockedState).Field("unlockedState", &T::unlockedState);
  return table;
}

void PremiumLandMetaIslandView::RegisterListeners() {
  // Keeps to one listener entity: a repeated call only redraws, and if the entity has been
  // destroyed meanwhile, the handle reads null and a new one is made.
  if (listener_.Get() == nullptr) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyPremiumLandListener(this);
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  UpdateState();
}

MetaEntity* PremiumLandMetaIslandView::listener() const { return listener_.Get(); }

void PremiumLandMetaIslandView::DeregisterListeners() {
  // A reset of the contexts may have taken the entity already.
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
}

void PremiumLandMetaIslandView::Press() {
  // Ends a tween still running from a quick earlier release, so that two do not pull at the scale
  // together.
  tween::Kill(gameObject());
  const float pressed = MapBuildingViewController::kPressedScale;
  tween::Scale(gameObject(), {pressed, pressed, 1}, MapBuildingViewController::kPressSeconds);
}

void PremiumLandMetaIslandView::Release() {
  tween::Kill(gameObject());
  tween::Scale(gameObject(), {1, 1, 1}, MapBuildingViewController::kPressSeconds).SetEase(tween::Ease::OutBounce);
}

void PremiumLandMetaIslandView::OnAnyPremiumLand(MetaEntity*, DateTime,
                                                 const OrderedMap<std::string, PremiumLandComponent_SpawnData>&) {
  UpdateState();
}

void PremiumLandMetaIslandView::UpdateState() {
  // The component's presence alone counts; its contents are not looked at.
  const bool bought = Contexts::sharedInstance().meta().hasPremiumLand();
  if (unlockedState) unlockedState->SetActive(bought);
  if (lockedState) lockedState->SetActive(!bought);
}
