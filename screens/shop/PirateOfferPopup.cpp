/*
 * Presents the running pirate offer read from the meta context. Each appearance records the
 * offer's id and seed, borrows a pooled scene object for its content, and works out theme,
 * discount and countdown, which the view reads through the properties bound in the field table.
 * While the popup is open, Update refreshes the countdown, and a removal listener on an entity of
 * its own closes it. Content and listener are dropped on disappearing and also before a new
 * appearance sets them up, so neither is held twice.
 */
#include "screens/shop/PirateOfferPopup.h"

#include <cmath>

#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/TextHash.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/shop/shop/ShopExtensions.h"
#include "game/shop/shop/ShopProductData.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/utils/TimeHelper.h"

namespace {

constexpr const char* kSegmentedTag = "segmented_offer";
constexpr int kTimeParts = 2;
// Counted in frames, not seconds: one refresh a second at 60 frames per second, one every two
// seconds at 30.
constexpr int kRefreshFrames = 60;

// Points at the context's own component, not a copy, so callers look it up afresh instead of
// storing the pointer. Null means that no offer is running.
const PirateOfferComponent* Offer() {
  const MetaContext& meta = Contexts::sharedInstance().meta();
  return meta.hasPirateOffer() ? &meta.pirateOffer() : nullptr;
}

}  // namespace

const engine::FieldTable<PirateOfferPopup>& PirateOfferPopup::Fields() {
  using T = PirateOfferPopup;
  // Built on the first call and shared by all instances. The property names must match the strings
  // passed to OnPropertyChanged, so a rename has to be made in both places.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(UIPopup<>::Fields())
          .Field("contentTransform", &T::contentTransform)
          .Field("normalTheme.bgColor1", &T::normalTheme, &T::Theme::bgColor1)
          .Field("normalTheme.bgColor2", &T::normalTheme, &T::Theme::bgColor2)
          .Field("normalTheme.borderColor", &T::normalTheme, &T::Theme::borderColor)
          .Field("normalTheme.headerSprite", &T::normalTheme, &T::Theme::headerSprite)
          .Field("segmentedTheme.bgColor1", &T::segmentedTheme, &T::Theme::bgColor1)
          .Field("segmentedTheme.bgColor2", &T::segmentedTheme, &T::Theme::bgColor2)
          .Field("segmentedTheme.borderColor", &T::segmentedTheme, &T::Theme::borderColor)
          .Field("segmentedTheme.headerSprite", &T::segmentedTheme, &T::Theme::headerSprite)
          .Property<const std::string&>("OfferId", &T::OfferProductId)
          .Property("HasContentPrefab", &T::HasContentPrefab)
          .Property<const std::string&>("RemainingTime", &T::RemainingTime)
          .Property("BGColor1", &T::BGColor1)
          .Property("BGColor2", &T::BGColor2)
          .Property("BorderColor", &T::BorderColor)
          .Property<const std::string&>("Header", &T::Header)
          .Property("Type", &T::Type)
          .Property<const std::string&>("DiscountAmount", &T::DiscountAmount);
  return table;
}

// The listener entity lives in the meta context and points back at this popup, so it must not
// outlive it.
PirateOfferPopup::~PirateOfferPopup() { DropListener(); }

std::string PirateOfferPopup::FormatDiscount(float notDiscountedMul) {
  // Written as a negated comparison so that NaN takes the fallback along with zero and negative
  // values.
  if (!(notDiscountedMul > 0)) return "50";
  // Single precision as the price tables hold it; halves go to the even figure.
  const float percent = 100.0f - 100.0f / notDiscountedMul;
  // A multiplier of 4 gives 100 - 25 = "75", 3 gives 66.67 and so "67", and 8 gives 87.5, which
  // goes to the even "88".
  return std::to_string(static_cast<long long>(std::nearbyint(percent)));
}

void PirateOfferPopup::OnBeforeAppear() {
  const PirateOfferComponent* offer = Offer();
  // The seed depends only on the expiry date, so reopening the same offer repeats the same draw.
  // Without an offer the pair becomes an empty id and 0.
  offerId_ = offer != nullptr
                 ? std::pair<std::string, int32_t>{offer->offer, TextHash::Seed(offer->expireDate.ToIsoString())}
                 : std::pair<std::string, int32_t>{};
  OnPropertyChanged("OfferId");
  DropListener();
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The listener gets an entity to itself, so unsubscribing is just a matter of destroying that
  // entity.
  MetaEntity* listener = meta.CreateEntity();
  listener->AddAnyPirateOfferRemovedListener(static_cast<IAnyPirateOfferRemovedListener*>(this));
  metaListener_ = entities::EntityHandle<MetaEntity>(listener);

  DropContent();
  ConfigEntity* config = nullptr;
  if (offer != nullptr) ConfigManager::TryGetConfig(offer->offer, config);
  // If the config, its prefab or the parent is missing, go_ stays null after DropContent and
  // HasContentPrefab reports false; the rest of the popup is still filled in.
  if (config != nullptr && config->hasPrefab() && contentTransform) {
    go_ = SceneObjectPool::Instance().GetSceneObject(config->prefab().path);
    if (go_ != nullptr) {
      go_->SetParent(contentTransform.get(), false);
      // A pooled object can carry the placement of its previous use, so position and scale are set
      // again each time.
      go_->SetLocalPosition({0, 0, 0});
      go_->SetLocalScale(engine::Vec3::One());
      go_->SetActive(true);
      // The offer's content reads the product it sells, with the draw of this
      // visit's seed, so the goods it shows are the goods it grants.
      if (auto* viewModel = go_->GetComponent<ViewModelBase>()) {
        SeededShopProductValue sold(offerId_.first, offerId_.second);
        viewModel->Initialize(BindingValue(&sold));
      }
    }
  }
  OnPropertyChanged("HasContentPrefab");

  UpdateRemainingTime();
  // Records which offer was shown by its expiry date, written directly into the stored statistics,
  // whether or not any content was found.
  if (offer != nullptr && meta.hasStats()) meta.stats().data.lastPirateOfferPopupDate = offer->expireDate;
  UpdateTheme(config != nullptr && TagExtensions::HasTag(*config, kSegmentedTag) ? OfferType::Segmented
                                                                                 : OfferType::Normal);
  // The 0 passed for a product without purchase settings leads FormatDiscount to its "50"
  // fallback.
  discountAmount_ =
      FormatDiscount(config != nullptr && config->hasIAPConfig() ? config->iAPConfig().notDiscountedMul : 0);
  OnPropertyChanged("DiscountAmount");
}

void PirateOfferPopup::OnAfterDisappear() {
  DropContent();
  DropListener();
}

void PirateOfferPopup::Update() {
  // The frame counter is global, so the first refresh comes at an arbitrary point within 60 frames
  // of opening; OnBeforeAppear has already filled the text by then.
  if (engine::GetTime().frameCount % kRefreshFrames == 0) UpdateRemainingTime();
}

void PirateOfferPopup::UpdateRemainingTime() {
  const PirateOfferComponent* offer = Offer();
  // Once the offer is gone the last text stays on screen.
  if (offer == nullptr) return;
  remainingTime_ =
      TimeHelper::FormatTimeChars(offer->expireDate.SecondsSince(ShopExtensions::UtcNow()), true, kTimeParts);
  OnPropertyChanged("RemainingTime");
}

void PirateOfferPopup::UpdateTheme(OfferType type) {
  type_ = type;
  // This is a copy, so later edits to either source theme show only after another call.
  theme_ = type == OfferType::Segmented ? segmentedTheme : normalTheme;
  for (const char* name : {"BGColor1", "BGColor2", "BorderColor", "Header", "Type"}) OnPropertyChanged(name);
}

void PirateOfferPopup::OnAnyPirateOfferRemoved(MetaEntity*) {
  // The context decides, not the event: the popup stays open if an offer is still present after
  // the removal.
  if (Offer() == nullptr) Close();
}

void PirateOfferPopup::DropContent() {
  if (go_ == nullptr) return;
  // The view model is torn down before the object returns to the pool, so it doesn't wait there
  // bound to this offer's product.
  if (auto* viewModel = go_->GetComponent<ViewModelBase>()) viewModel->Destroy();
  SceneObjectPool::Instance().PoolSceneObject(go_);
  // Clearing the pointer makes a repeated call return early, so the object is not pooled twice.
  go_ = nullptr;
}

void PirateOfferPopup::DropListener() {
  if (MetaEntity* listener = metaListener_.Get()) listener->Destroy();
  metaListener_.Reset();
}
