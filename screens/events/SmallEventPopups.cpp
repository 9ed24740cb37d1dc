/*
 * Fills a group of event popups and binds them to their layouts through reflection tables. Values
 * come from ECS entities or from the `properties` a popup was shown with, and are stored before
 * OnPropertyChanged announces them. The collect event popups share one template, which registers a
 * listener in the meta context while shown; the balloon popup picks its colours from a table keyed
 * by offer type.
 */
#include "screens/events/SmallEventPopups.h"

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/utils/TextHash.h"
#include "game/events/collect_event/CollectEventViewModels.h"
#include "game/world/level/WorldExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/events/balloon/balloon.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/ui/Graphic.h"
#include "screens/panels/CenterPanel.h"

// The header declares these `extern template`, so other sources link against the copies made here.
// A new properties type needs its line in both places.
template class UIFrame<CollectEventStartedPopupProperties>;
template class UIPopup<CollectEventStartedPopupProperties>;
template class UIFrame<CollectEventUpgradePopupProperties>;
template class UIPopup<CollectEventUpgradePopupProperties>;
template class UIFrame<CollectEventExchangePopupProperties>;
template class UIPopup<CollectEventExchangePopupProperties>;
template class UIFrame<DiamondMinePopupProperties>;
template class UIPopup<DiamondMinePopupProperties>;
template class UIFrame<MiniGamePopupProperties>;
template class UIPopup<MiniGamePopupProperties>;

// ---- collect event popups ----

template <class P>
const engine::FieldTable<CollectEventPopup<P>>& CollectEventPopup<P>::Fields() {
  using T = CollectEventPopup<P>;
  // Built on the first call, which calls the base's Fields() in turn, so the base table is ready
  // whatever order the program's globals are initialised in.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<P>::Fields()).Field("eventViewModel", &T::eventViewModel);
  return table;
}

template <class P>
CollectEventPopup<P>::~CollectEventPopup() {
  // Covers a popup destroyed without OnBeforeDisappear: the listener entity holds a pointer to
  // this object and must not outlive it.
  DropListener();
}

template <class P>
void CollectEventPopup<P>::OnBeforeAppear() {
  MetaEntity* event = this->properties ? this->properties->eventEntity.Get() : nullptr;
  if (eventViewModel && event != nullptr) eventViewModel->Initialize(*event);
  // The handle check keeps this to one listener if the popup appears again without having
  // disappeared. The started popup answers false and so registers none.
  if (ClosesWithEvent() && !metaListener_) {
    MetaEntity* listener = Contexts::sharedInstance().meta().CreateEntity();
    listener->AddAnyCollectEventRemovedListener(static_cast<IAnyCollectEventRemovedListener*>(this));
    metaListener_ = entities::EntityHandle<MetaEntity>(listener);
  }
}

template <class P>
void CollectEventPopup<P>::OnBeforeDisappear() {
  DropListener();
}

// Can run twice: after the reset the handle yields no entity, so the destructor has nothing left
// to do once OnBeforeDisappear has run.
template <class P>
void CollectEventPopup<P>::DropListener() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}

// The notice may concern another collect event, so the argument is ignored and the popup checks
// its own. With two events running, the loss of the other one leaves this popup open.
template <class P>
void CollectEventPopup<P>::OnAnyCollectEventRemoved(MetaEntity*) {
  const MetaEntity* event = this->properties ? this->properties->eventEntity.Get() : nullptr;
  if (event == nullptr || !event->hasCollectEvent()) this->Close();
}

// An explicit instantiation emits only the members defined above it, so these lines must stay
// below the method bodies.
template class CollectEventPopup<CollectEventStartedPopupProperties>;
template class CollectEventPopup<CollectEventUpgradePopupProperties>;
template class CollectEventPopup<CollectEventExchangePopupProperties>;

const engine::FieldTable<CollectEventStartedPopup>& CollectEventStartedPopup::Fields() {
  static const engine::FieldTable<CollectEventStartedPopup> table =
      engine::FieldTable<CollectEventStartedPopup>().Inherit(
          CollectEventPopup<CollectEventStartedPopupProperties>::Fields());
  return table;
}

const engine::FieldTable<CollectEventUpgradePopup>& CollectEventUpgradePopup::Fields() {
  static const engine::FieldTable<CollectEventUpgradePopup> table =
      engine::FieldTable<CollectEventUpgradePopup>().Inherit(
          CollectEventPopup<CollectEventUpgradePopupProperties>::Fields());
  return table;
}

const engine::FieldTable<CollectEventExchangePopup>& CollectEventExchangePopup::Fields() {
  static const engine::FieldTable<CollectEventExchangePopup> table =
      engine::FieldTable<CollectEventExchangePopup>().Inherit(
          CollectEventPopup<CollectEventExchangePopupProperties>::Fields());
  return table;
}

// ---- plain popups ----

const engine::FieldTable<ButterflyEventPopup>& ButterflyEventPopup::Fields() {
  static const engine::FieldTable<ButterflyEventPopup> table =
      engine::FieldTable<ButterflyEventPopup>().Inherit(UIPopup<>::Fields());
  return table;
}

const engine::FieldTable<GoldenTVPopup>& GoldenTVPopup::Fields() {
  static const engine::FieldTable<GoldenTVPopup> table =
      engine::FieldTable<GoldenTVPopup>().Inherit(UIPopup<>::Fields());
  return table;
}

const engine::FieldTable<DailyInGameEventPopup>& DailyInGameEventPopup::Fields() {
  static const engine::FieldTable<DailyInGameEventPopup> table =
      engine::FieldTable<DailyInGameEventPopup>().Inherit(UIPopup<>::Fields());
  return table;
}

// ---- diamond mine ----

const engine::FieldTable<DiamondMinePopup>& DiamondMinePopup::Fields() {
  using T = DiamondMinePopup;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Inherit(UIPopup<DiamondMinePopupProperties>::Fields()).Property("Reward", &T::Reward);
  return table;
}

void DiamondMinePopup::OnBeforeAppear() {
  // Assigning the new value frees the old one, whose raw pointer Reward() has handed out, so the
  // change is announced straight after. Without properties the value stays as constructed.
  reward_ = std::make_unique<RewardValue>();
  if (properties) reward_->reward = properties->reward;
  OnPropertyChanged("Reward");
}

void DiamondMinePopup::OnBeforeDisappear() {
  // The completion script paid already; the way home is the mine world's own.
  ConfigContext& config = Contexts::sharedInstance().config();
  const ConfigEntity* world = WorldExtensions::GetCurrentWorldConfig(config);
  HudNavigation::LoadMainWorld(world != nullptr && world->hasWorldConfig() ? world->worldConfig().transitionId : "");
}

// ---- mini-game ----

const engine::FieldTable<MiniGamePopup>& MiniGamePopup::Fields() {
  using T = MiniGamePopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<MiniGamePopupProperties>::Fields())
                                                 .Property<const std::string&>("EventId", &T::EventId);
  return table;
}

const std::string& MiniGamePopup::EventId() const {
  // The getter returns a reference, so the fallback has to outlive the call; a temporary would
  // dangle.
  static const std::string none;
  return properties ? properties->eventId : none;
}

// ---- balloon popup ----

template class UIFrame<BalloonPopupProperties>;
template class UIPopup<BalloonPopupProperties>;

const engine::FieldTable<BalloonPopup>& BalloonPopup::Fields() {
  using T = BalloonPopup;
  // The `types.*` columns can be set in any order, since each setter grows the table to its own
  // length and never shrinks it. Starting empty, three offer types with two title colours give
  // three rows, the third with the default white title.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<BalloonPopupProperties>::Fields())
          .Field("background", &T::background)
          .Field("title", &T::title)
          .Field("reward", &T::reward)
          .Field("buttons", &T::buttons)
          .Property("types.offerType", &T::TypeOfferTypes, &T::SetTypeOfferTypes)
          .Property("types.background1", &T::TypeBackgrounds1, &T::SetTypeBackgrounds1)
          .Property("types.background2", &T::TypeBackgrounds2, &T::SetTypeBackgrounds2)
          .Property("types.titleColor", &T::TypeTitleColors, &T::SetTypeTitleColors)
          .Property("types.rewardColor", &T::TypeRewardColors, &T::SetTypeRewardColors)
          .Property<const std::string&>("OfferId", &T::OfferIdText)
          .Property<int32_t>("OfferSeed", &T::OfferSeed)
          .Property<int32_t>("OfferType", &T::OfferType)
          .Method("Purchased", &T::Purchased);
  return table;
}

void BalloonPopup::OnBeforeAppear() {
  GameEntity* balloon = properties ? properties->balloonEntity.Get() : nullptr;
  // With the balloon gone, id, seed and type are all cleared so that nothing of an earlier offer
  // remains; OfferSeed then reads 0.
  if (balloon == nullptr || !balloon->hasBalloon()) {
    offerId_ = {};
    offerType_ = 0;
  } else {
    const std::string uid = balloon->hasUniqueId() ? balloon->uniqueId().id : std::string();
    offerId_ = {balloon->balloon().offerId, TextHash::Seed(uid)};
    offerType_ = static_cast<int32_t>(balloon->balloon().offerType);
  }
  if (buttons) buttons->SetActive(true);
  // The notices wait until id, seed and type are all stored, so a binding that reads several of
  // them does not mix two offers.
  OnPropertyChanged("OfferType");
  OnPropertyChanged("OfferId");
  OnPropertyChanged("OfferSeed");
  // The first row with the offer's type wins. Without a matching row the graphics keep the colours
  // they have.
  for (const Data& type : types) {
    if (type.offerType != offerType_) continue;
    if (background) {
      background->color1 = type.background1;
      background->color2 = type.background2;
    }
    if (title) title->SetColor(type.titleColor);
    if (reward) reward->SetColor(type.rewardColor);
    break;
  }
}

void BalloonPopup::OnAfterDisappear() {
  if (buttons) buttons->SetActive(false);
}

void BalloonPopup::Purchased() {
  // Looked up again because the balloon may have gone while the popup was open. It is only flagged
  // here, and the popup closes either way.
  GameEntity* balloon = properties ? properties->balloonEntity.Get() : nullptr;
  if (balloon != nullptr && balloon->hasBalloon()) balloon->isDestroyed(true);
  Close();
}
