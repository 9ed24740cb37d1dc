/*
 * Shows the wheel's button and its free-spin badge from the wheel's state in the meta context.
 * Activation computes both and registers a listener entity, wheel changes repeat the computation,
 * and deactivation destroys the entity.
 */
#include "screens/side/FortuneWheelToggleablePanelElement.h"

#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "ui/registry/UIViews.h"

const engine::FieldTable<FortuneWheelToggleablePanelElement>& FortuneWheelToggleablePanelElement::Fields() {
  using T = FortuneWheelToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

void FortuneWheelToggleablePanelElement::Activated() {
  UpdateStatus();
  // Keeps repeated activations from registering twice; Deactivated clears the handle so that the
  // next one can register again.
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyFortuneWheelListener(static_cast<IAnyFortuneWheelListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

void FortuneWheelToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void FortuneWheelToggleablePanelElement::UpdateStatus() {
  Contexts& contexts = Contexts::sharedInstance();
  const MetaContext& meta = contexts.meta();
  isVisible_ = IsHome() && MetaFeatures::WHEEL_OF_FORTUNE.IsUnlocked() && meta.hasFortuneWheel();
  // Visibility already includes hasFortuneWheel, so the counter is read only when the component
  // exists. Dropping isVisible_ here would lose that guard as well.
  hasNotification_ = isVisible_ && meta.fortuneWheel().freeCounter > 0;
  Publish();
}

void FortuneWheelToggleablePanelElement::OpenPopup() { UIViews::Popup::FortuneWheel.Show(); }
