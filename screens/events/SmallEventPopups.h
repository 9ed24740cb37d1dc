#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/events/balloon/BalloonPopupProperties.h"
#include "game/events/collect_event/CollectEventPopupProperties.h"
#include "game/events/mini_games/MiniGamePopupProperties.h"
#include "game/world/level/DiamondMinePopupProperties.h"
#include "generated/MetaEntity.h"
#include "generated/game/events/collect_event/collect_event.ecs.h"
#include "platform/engine/FieldTable.h"
#include "platform/entities/EntityHandle.h"
#include "platform/ui/UiMath.h"
#include "ui/frames/UIPopup.h"
#include "ui/rewards/RewardViewModel.h"

class CollectEventViewModel;
namespace ui {
class Gradient;
class Image;
}  // namespace ui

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
extern template class UIFrame<BalloonPopupProperties>;
extern template class UIPopup<BalloonPopupProperties>;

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

// The offer of a tapped balloon, dressed in its offer type's colours. The
// balloon goes once its offer has been bought or claimed.
class BalloonPopup final : public UIPopup<BalloonPopupProperties> {
  ENGINE_REFLECT(BalloonPopup)
  // An offer type's colours; `offerType` as in BalloonComponent.OfferType.
  struct Data {
    int32_t offerType = 0;
    ui::Color background1{255, 255, 255, 255};
    ui::Color background2{255, 255, 255, 255};
    ui::Color titleColor{255, 255, 255, 255};
    ui::Color rewardColor{255, 255, 255, 255};
  };
  engine::Ref<ui::Gradient> background;
  engine::Ref<ui::Image> title;
  engine::Ref<ui::Image> reward;
  engine::Ref<engine::GameObject> buttons;
  std::vector<Data> types;

  // The offer and its seed: the text hash of the balloon's unique id, so
  // the same balloon always shows the same offer.
  const std::pair<std::string, std::optional<int32_t>>& OfferId() const { return offerId_; }
  const std::string& OfferIdText() const { return offerId_.first; }
  int32_t OfferSeed() const { return offerId_.second.value_or(0); }
  int32_t OfferType() const { return offerType_; }
  void Purchased();

  // The `types` table, a column at a time, for the layout's fields.
  std::vector<int32_t> TypeOfferTypes() const { return Column(&Data::offerType); }
  void SetTypeOfferTypes(std::vector<int32_t> v) { SetColumn(&Data::offerType, std::move(v)); }
  std::vector<ui::Color> TypeBackgrounds1() const { return Column(&Data::background1); }
  void SetTypeBackgrounds1(std::vector<ui::Color> v) { SetColumn(&Data::background1, std::move(v)); }
  std::vector<ui::Color> TypeBackgrounds2() const { return Column(&Data::background2); }
  void SetTypeBackgrounds2(std::vector<ui::Color> v) { SetColumn(&Data::background2, std::move(v)); }
  std::vector<ui::Color> TypeTitleColors() const { return Column(&Data::titleColor); }
  void SetTypeTitleColors(std::vector<ui::Color> v) { SetColumn(&Data::titleColor, std::move(v)); }
  std::vector<ui::Color> TypeRewardColors() const { return Column(&Data::rewardColor); }
  void SetTypeRewardColors(std::vector<ui::Color> v) { SetColumn(&Data::rewardColor, std::move(v)); }

 protected:
  void OnBeforeAppear() override;
  // The offer's buttons go with the popup, so a closing one takes no second
  // tap; the next offer shows them again.
  void OnAfterDisappear() override;

 private:
  template <class P>
  std::vector<P> Column(P Data::*member) const {
    std::vector<P> column;
    column.reserve(types.size());
    for (const Data& type : types) column.push_back(type.*member);
    return column;
  }
  template <class P>
  void SetColumn(P Data::*member, std::vector<P> column) {
    if (types.size() < column.size()) types.resize(column.size());
    for (size_t i = 0; i < column.size(); ++i) types[i].*member = std::move(column[i]);
  }

  std::pair<std::string, std::optional<int32_t>> offerId_;
  int32_t offerType_ = 0;
};
