/*
 * Keeps the daily reward button's visibility and badge in step with the meta state. Activation
 * computes the status once and then puts a listener on an entity of its own, whose callback
 * computes it again at each change; deactivation destroys that entity.
 */
#include "screens/side/DailyRewardToggleablePanelElement.h"

#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "game/shop/daily_rewards/DailyRewardExtensions.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "platform/engine/GameObject.h"
#include "ui/registry/UIViews.h"

const engine::FieldTable<DailyRewardToggleablePanelElement>& DailyRewardToggleablePanelElement::Fields() {
  using T = DailyRewardToggleablePanelElement;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(ToggleablePanelElement::Fields()).Method("OpenPopup", &T::OpenPopup);
  return table;
}

void DailyRewardToggleablePanelElement::Activated() {
  UpdateStatus();
  // Guards against a second listener entity when activated twice in a row.
  if (!metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyDailyRewardListener(static_cast<IAnyDailyRewardListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

// Also runs from OnDestroy; after the Reset a second call finds no entity and does nothing.
void DailyRewardToggleablePanelElement::Deactivated() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

void DailyRewardToggleablePanelElement::UpdateStatus() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  isVisible_ = IsHome() && MetaFeatures::DAILY_LOGIN.IsUnlocked() && meta.hasDailyReward();
  // The unclaimed check runs only once isVisible_ has proved that a daily reward exists.
  hasNotification_ = isVisible_ && DailyRewardExtensions::HasUnclaimedDailyReward(meta);
  Publish();
}

void DailyRewardToggleablePanelElement::OpenPopup() { UIViews::Popup::DailyReward.Show(); }
