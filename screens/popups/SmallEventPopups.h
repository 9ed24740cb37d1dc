#pragma once

#include <memory>
#include <string>

#include "game/events/collect_event/CollectEventPopupProperties.h"
#include "game/events/mini_games/MiniGamePopupProperties.h"
#include "game/world/level/DiamondMinePopupProperties.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/frames/UIPopup.h"
#include "ui/rewards/RewardViewModel.h"

class CollectEventViewModel;

// Compiled once, in SmallEventPopups.cpp.
extern template class UIFrame<CollectEventStartedPopupProperties>;
extern template class UIPopup<CollectEventStartedPopupProperties>;
extern template class UIFrame<CollectEventUpgradePopupProperties>;
extern template class UIPopup<CollectEventUpgradePopupProperties>;
extern template class UIFrame<CollectEventExchangePopupProperties>;
extern template class UIPopup<CollectEventExchangePopupProperties>;
extern template class UIFrame<DiamondMinePopupProperties>;
extern template class UIPopup<DiamondMinePopupProperties>;
extern template class UIFrame<MiniGamePopupProperties>;
extern template class UIPopup<MiniGamePopupProperties>;

// A collect event's popup: its layout binds the event's view model, which
// the popup points at the event it was shown with. With `closesWithEvent`
// it closes once the event is gone.
template <class P>
class CollectEventPopup : public UIPopup<P>, public IAnyCollectEventRemovedListener {
  ENGINE_REFLECT(CollectEventPopup)
  engine::Ref<CollectEventViewModel> eventViewModel;

  ~CollectEventPopup() override;
  void OnAnyCollectEventRemoved(MetaEntity* entity) override;

 protected:
  virtual bool ClosesWithEvent() const { return true; }
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  void DropListener();
  entities::EntityHandle<MetaEntity> metaListener_;
};

// The announcement when a collect event starts.
class CollectEventStartedPopup final : public CollectEventPopup<CollectEventStartedPopupProperties> {
  ENGINE_REFLECT(CollectEventStartedPopup)

 protected:
  bool ClosesWithEvent() const override { return false; }
};

// The collect event's cap steps and the purchase of the next.
class CollectEventUpgradePopup final : public CollectEventPopup<CollectEventUpgradePopupProperties> {
  ENGINE_REFLECT(CollectEventUpgradePopup)
};

// The collect event's exchanges of pieces for rewards.
class CollectEventExchangePopup final : public CollectEventPopup<CollectEventExchangePopupProperties> {
  ENGINE_REFLECT(CollectEventExchangePopup)
};

// The butterfly event, the golden TV and the daily event: laid out wholly
// in their templates over their features' view models.
class ButterflyEventPopup final : public UIPopup<> {
  ENGINE_REFLECT(ButterflyEventPopup)
};
class GoldenTVPopup final : public UIPopup<> {
  ENGINE_REFLECT(GoldenTVPopup)
};
class DailyInGameEventPopup final : public UIPopup<> {
  ENGINE_REFLECT(DailyInGameEventPopup)
};

// What a diamond-mine level won; closing it goes back to the main island.
class DiamondMinePopup final : public UIPopup<DiamondMinePopupProperties> {
  ENGINE_REFLECT(DiamondMinePopup)
  RewardValue* Reward() const { return reward_.get(); }

 protected:
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  std::unique_ptr<RewardValue> reward_;
};

// A mini-game the player cannot yet pay to enter.
class MiniGamePopup final : public UIPopup<MiniGamePopupProperties> {
  ENGINE_REFLECT(MiniGamePopup)
  const std::string& EventId() const;

 protected:
  void OnBeforeAppear() override { OnPropertyChanged("EventId"); }
};
