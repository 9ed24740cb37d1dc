/*
 * Keeps one currency counter in step with the meta entity whose unique id it is given. Initialize
 * resolves that id, caches what the config says about the currency and registers for entity and
 * flying-icon events. Amount changes and flying icons both end in UpdateAmount, which rebuilds the
 * displayed texts and flags, while recharge and infinite-time events fill their own fields. Views
 * read the cached members, so a member that changes without its OnPropertyChanged call stays stale
 * on screen. Destroy removes the registrations and must run while the entity handle can still be
 * resolved.
 */
#include "screens/hud/CurrencyViewModel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "core/unlocks/MetaFeatures.h"
#include "ecs/Contexts.h"
#include "framework/services/GameServices.h"
#include "framework/utils/CheckedCast.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/token_pieces/token_pieces.ecs.h"
#include "platform/engine/GameObject.h"
#include "screens/panels/CurrencyPanel.h"
#include "ui/flying/CurrencyFlyingObjectData.h"
#include "ui/flying/FlyingObjectHelper.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/overlays/SpriteLoader.h"
#include "ui/panels/CurrencyPanelProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIManager.h"
#include "ui/tooltips/ShowGenericTooltip.h"
#include "ui/tooltips/TooltipData.h"
#include "ui/tooltips/UITooltipModule.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

namespace {

// Used only for anchors above the middle of the viewport; for others GenericTooltipData keeps the
// assetPath it starts with.
constexpr const char* kCurrencyTooltipDown = "Prefabs/UI/Tooltips/SimpleTooltipDown";

}  // namespace

// These names are the strings that OnPropertyChanged is called with below, so renaming a property
// means changing both places.
const engine::FieldTable<CurrencyViewModel>& CurrencyViewModel::Fields() {
  using T = CurrencyViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("currencyId", &T::currencyId)
          .Property<const std::string&>("ID", &T::ID)
          .Property<const engine::SpritePtr&>("Sprite", &T::Sprite)
          .Property<const std::string&>("FormattedAmount", &T::FormattedAmount)
          .Property<const std::string&>("Amount", &T::Amount)
          .Property<double>("MaxAmount", &T::MaxAmount)
          .Property<const std::string&>("FormattedMaxAmount", &T::FormattedMaxAmount)
          .Property<const std::string&>("Time", &T::Time)
          .Property<const std::string&>("TimeForFull", &T::TimeForFull)
          .Property<double>("NormalizedTimeForFull", &T::NormalizedTimeForFull)
          .Property<bool>("IsInfinite", &T::IsInfinite)
          .Property<const std::string&>("InfiniteRemainingTime", &T::InfiniteRemainingTime)
          .Property<bool>("IsFull", &T::IsFull)
          .Property<bool>("IsTokenPiece", &T::IsTokenPiece)
          .Property<const std::string&>("RequiredTokenPieceAmount", &T::RequiredTokenPieceAmount)
          .Property<bool>("HasCurrency", &T::HasCurrency)
          .Property<bool>("HasEnoughTokens", &T::HasEnoughTokens)
          .Method("OpenShop", &T::OpenShop)
          .Method("Tap", &T::Tap)
          .Method("ShowTooltipHere", &T::ShowTooltipHere)
          .Method("ExecuteTokenHere", &T::ExecuteTokenHere);
  return table;
}

// Drops the flying-module handlers even when Destroy did not run; after Destroy this does nothing,
// because flying_ is already null.
CurrencyViewModel::~CurrencyViewModel() { Unsubscribe(); }

void CurrencyViewModel::Initialize(const BindingValue& arg) {
  // The pointer is null when the argument holds no string, and the reflected currencyId field is
  // used instead.
  const std::string* given = arg.get<std::string>();
  overridenId_ = given ? *given : currencyId;
  OnPropertyChanged("ID");
  MetaContext& meta = Contexts::sharedInstance().meta();
  MetaEntity* entity = ContextsExtensions::GetEntityWithUniqueId(meta, overridenId_);
  entity_ = entities::EntityHandle<MetaEntity>(entity);
  configEntity_ = nullptr;
  ConfigEntity* config = nullptr;
  if (ConfigManager::TryGetConfig(overridenId_, config)) configEntity_ = config;
  // With no config entry or no info the sprite becomes null, and the change is still announced, so
  // a picture from an earlier id does not stay.
  sprite_ = configEntity_ && configEntity_->hasInfo() ? SpriteLoader::GetSprite(configEntity_->info().image) : nullptr;
  OnPropertyChanged("Sprite");
  // Without an entity only the id, config and sprite are set: nothing is subscribed and the
  // amounts are left as they were.
  if (!entity) return;
  entity->AddCurrencyListener(this);
  // The test on flying_ keeps a second Initialize from adding the handlers twice. Creation and
  // arrival share one handler, because both only change how much is in the air.
  if (UIManager::IsInitialized() && !flying_) {
    flying_ = UIManager::GetModule<FlyingObjectModule>();
    if (flying_) {
      flying_->OnFlyingObjectCreated += {this, &CurrencyViewModel::OnFlyingObject};
      flying_->OnFlyingObjectReached += {this, &CurrencyViewModel::OnFlyingObject};
    }
  }

  // A currency that does not recharge keeps a maximum of 0, so UpdateAmount reports it as full for
  // any amount of 0 or more.
  maxAmount_ = 0;
  if (entity->isCurrencyRechargable()) {
    if (entity->hasCurrencyRecharge())
      OnCurrencyRecharge(entity, entity->currencyRecharge().current);
    else
      OnCurrencyRechargeRemoved(entity);
    if (configEntity_ && configEntity_->hasCurrencyRechargeConfig())
      maxAmount_ = configEntity_->currencyRechargeConfig().max;
    OnPropertyChanged("MaxAmount");
    formattedMaxAmount_ = NumberExtensions::FormatNumber(maxAmount_, "0");
    OnPropertyChanged("FormattedMaxAmount");
    entity->AddCurrencyRechargeListener(this);
    entity->AddCurrencyRechargeRemovedListener(this);
    entity->AddInfiniteCurrencyListener(this);
    entity->AddInfiniteCurrencyRemovedListener(this);
  }

  isTokenPiece_ = false;
  hasEnoughTokens_ = false;
  requiredTokenPieceAmount_.clear();
  requiredPieces_ = 0;
  if (configEntity_ && configEntity_->hasTokenPieceConfig()) {
    isTokenPiece_ = true;
    requiredPieces_ = configEntity_->tokenPieceConfig().requiredPieces;
    requiredTokenPieceAmount_ = NumberExtensions::FormatNumber(requiredPieces_, "0.##");
  }
  OnPropertyChanged("IsTokenPiece");
  OnPropertyChanged("RequiredTokenPieceAmount");
  // This comes last because UpdateAmount compares against maxAmount_ and requiredPieces_, which
  // are set above. An entity without a currency component counts as 0.
  UpdateAmount(entity, entity->hasCurrency() ? entity->currency().amount : 0);
}

void CurrencyViewModel::Destroy() {
  Unsubscribe();
  if (MetaEntity* entity = entity_.Get()) {
    // Each removal is guarded, since the recharge and infinite listeners were added only for a
    // rechargeable currency.
    if (entity->hasCurrencyListener()) entity->RemoveCurrencyListener(this);
    if (entity->hasCurrencyRechargeListener()) entity->RemoveCurrencyRechargeListener(this);
    if (entity->hasCurrencyRechargeRemovedListener()) entity->RemoveCurrencyRechargeRemovedListener(this);
    if (entity->hasInfiniteCurrencyListener()) entity->RemoveInfiniteCurrencyListener(this);
    if (entity->hasInfiniteCurrencyRemovedListener()) entity->RemoveInfiniteCurrencyRemovedListener(this);
  }
  entity_.Reset();
}

// flying_ is compared with the module the UI manager holds now and is dereferenced only if they
// are the same object, so a pointer to a destroyed module is merely forgotten.
void CurrencyViewModel::Unsubscribe() {
  if (!flying_) return;
  // The module may be gone with its scene before this view model.
  if (UIManager::IsInitialized() && UIManager::GetModule<FlyingObjectModule>() == flying_) {
    flying_->OnFlyingObjectCreated -= {this, &CurrencyViewModel::OnFlyingObject};
    flying_->OnFlyingObjectReached -= {this, &CurrencyViewModel::OnFlyingObject};
  }
  // Null turns the destructor's call after Destroy into a no-op and lets a later Initialize
  // subscribe again.
  flying_ = nullptr;
}

// Sums what is still on its way to this counter. Records are looked up by the currency's floating
// image, then filtered by id, because the image alone does not identify a currency. With three
// icons of 10 in flight and one of them reached, the result is 20. Without a module, a currency
// config or an image it is 0.
float CurrencyViewModel::FlyingAmount() const {
  float flying = 0;
  if (!flying_ || !configEntity_ || !configEntity_->hasCurrencyConfig()) return flying;
  const std::string& asset = configEntity_->currencyConfig().floatingImageAsset;
  if (asset.empty()) return flying;
  if (const auto* records = flying_->GetFlyingObjectsWithId(asset))
    for (const FlyingObjectModule::Record& record : *records) {
      // The cast skips records that carry another kind of data, and reached ones no longer count
      // even while they are listed.
      const auto* currency = dynamic_cast<const CurrencyFlyingObjectData*>(record.get());
      if (currency && !currency->isReached && !currency->currencyId.empty() && currency->currencyId == overridenId_)
        flying += currency->currencyAmount;
    }
  return flying;
}

void CurrencyViewModel::OnCurrency(MetaEntity* entity, double amount) { UpdateAmount(entity, amount); }

// The shown number is the real amount less the flying part, rounded down: 120 with 30 in the air
// shows 90, and 12.7 with nothing in the air shows 12. Flags for having any currency or enough
// pieces follow the shown number, while IsFull follows the real one. An entity that is null, has
// no id or has a different id changes nothing.
void CurrencyViewModel::UpdateAmount(MetaEntity* entity, double amount) {
  const float flying = FlyingAmount();
  if (!entity || !entity->hasUniqueId() || entity->uniqueId().id != overridenId_) return;
  // A negative flight never shows more than the real amount.
  const auto shown = CheckedCast<int64_t>(std::floor(std::min(amount, amount - static_cast<double>(flying))));
  amount_ = NumberExtensions::FormatNumber(shown);
  OnPropertyChanged("Amount");
  hasCurrency_ = shown > 0;
  OnPropertyChanged("HasCurrency");
  // With a maximum of 5, a real amount of 5 and 2 in flight, the counter reads 3 but is already
  // full.
  isFull_ = amount >= maxAmount_;
  OnPropertyChanged("IsFull");
  formattedAmount_ = UIHelper::FormatCurrency(overridenId_, static_cast<double>(shown));
  OnPropertyChanged("FormattedAmount");
  // Only the full state is written here; the partial fill is worked out in OnCurrencyRecharge.
  if (isFull_) {
    normalizedTimeForFull_ = 1;
    OnPropertyChanged("NormalizedTimeForFull");
  }
  if (isTokenPiece_) {
    hasEnoughTokens_ = static_cast<double>(shown) >= requiredPieces_;
    OnPropertyChanged("HasEnoughTokens");
  }
}

void CurrencyViewModel::OnFlyingObject(FlyingObjectModule*, const FlyingObjectEventArgs& args) {
  const auto* currency = dynamic_cast<const CurrencyFlyingObjectData*>(args.data.get());
  if (!currency || currency->currencyId != overridenId_) return;
  MetaEntity* entity = entity_.Get();
  // The amount is read afresh from the entity, since the event only tells that the flying part has
  // changed.
  if (entity && entity->hasCurrency()) UpdateAmount(entity, entity->currency().amount);
}

// `current` is the time already spent on the unit being recharged. With a duration of 600, a
// maximum of 5, an amount of 2 and `current` at 150, the next unit takes 450 and the full charge
// (5 - 2 - 1) * 600 + 450 = 1650. The whole charge is 3000, so the bar stands at 1350 / 3000 =
// 0.45.
void CurrencyViewModel::OnCurrencyRecharge(MetaEntity* entity, float current) {
  if (!configEntity_ || !configEntity_->hasCurrencyRechargeConfig()) return;
  const CurrencyRechargeConfigComponent& recharge = configEntity_->currencyRechargeConfig();
  const double duration = recharge.duration;
  const double max = recharge.max;
  const double amount = entity && entity->hasCurrency() ? entity->currency().amount : 0;
  time_ = TimeHelper::FormatTime(duration - current);
  const double secondsToFull = (max - amount - 1) * duration + (duration - current);
  timeForFull_ = TimeHelper::FormatTime(secondsToFull);
  const double whole = duration * max;
  // A duration or maximum of 0 would divide by zero, so the bar counts as full then.
  normalizedTimeForFull_ = whole > 0 ? (whole - secondsToFull) / whole : 1;
  OnPropertyChanged("Time");
  OnPropertyChanged("TimeForFull");
  OnPropertyChanged("NormalizedTimeForFull");
}

// Blanks only the countdown to the next unit; UpdateAmount sets the bar to 1 once the amount
// reaches the maximum.
void CurrencyViewModel::OnCurrencyRechargeRemoved(MetaEntity*) {
  time_.clear();
  OnPropertyChanged("Time");
}

void CurrencyViewModel::OnInfiniteCurrency(MetaEntity*, double remainingTime) {
  isInfinite_ = true;
  infiniteRemainingTime_ = TimeHelper::FormatTime(remainingTime);
  OnPropertyChanged("IsInfinite");
  OnPropertyChanged("InfiniteRemainingTime");
}

void CurrencyViewModel::OnInfiniteCurrencyRemoved(MetaEntity*) {
  isInfinite_ = false;
  // The text becomes a formatted zero here, not an empty string as time_ does.
  infiniteRemainingTime_ = TimeHelper::FormatTime(0.0);
  OnPropertyChanged("IsInfinite");
  OnPropertyChanged("InfiniteRemainingTime");
}

void CurrencyViewModel::OpenShop() {
  const std::string category =
      configEntity_ && configEntity_->hasCurrencyConfig() ? configEntity_->currencyConfig().shopCategory : "";
  const bool inWorld = Contexts::sharedInstance().game().hasWorld();
  // `category` is captured by reference, so the callback has to run before OpenShop returns.
  UIViews::Popup::Shop.Show([&category, inWorld](ShopPopupProperties& shop) {
    shop.source = "currency_icon";
    shop.category = category;
    if (!inWorld) CurrencyPanelLayout::SetCurrencies(shop, Currency::Diamond);
  });
}

// Both shop branches can fall through to the tooltip: when the panel's shop button is off, and
// when the shop is locked but no unlock level is found.
void CurrencyViewModel::Tap() {
  const bool sold =
      configEntity_ && configEntity_->hasCurrencyConfig() && !configEntity_->currencyConfig().shopCategory.empty();
  if (sold && MetaFeatures::SHOP.IsUnlocked()) {
    // The top bar's buttons may be switched off, as the shop's own bar has them.
    const CurrencyPanel* panel = gameObject()->GetComponentInParent<CurrencyPanel>();
    // A counter that sits outside any CurrencyPanel has no button setting to respect and may open
    // the shop.
    if (panel == nullptr || panel->IsShopButtonAvailable()) {
      OpenShop();
      return;
    }
  } else if (sold) {
    if (const std::optional<int32_t> level = PlayerLevelExtensions::FeatureUnlockLevel(MetaFeatures::SHOP.ID())) {
      FlyingObjectHelper::OpensAtLevelFlyingText(MetaFeatures::SHOP.Name(), *level, {});
      return;
    }
  }
  ShowTooltip(nullptr);
}

void CurrencyViewModel::ShowTooltip(engine::GameObject* spawnPosition) {
  const engine::GameObject* at = spawnPosition ? spawnPosition : gameObject();
  auto data = std::make_shared<GenericTooltipData>();
  // Without a config entry the tooltip is still created, with its title and text left at their
  // defaults.
  if (configEntity_) {
    ILocalizationService* localization = GameServices::IsInitialized() ? GameServices::Localization() : nullptr;
    data->title = InfoExtensions::GetInfoName(*configEntity_, localization);
    data->text = InfoExtensions::GetInfoDescription(*configEntity_, localization);
  }
  data->viewportPosition = ShowGenericTooltip::ViewportPoint(*at);
  // A counter of the top bar opens its tooltip downwards, onto the screen.
  if (data->viewportPosition.y > 0.5f) data->assetPath = kCurrencyTooltipDown;
  if (UIManager::IsInitialized())
    if (auto* module = UIManager::GetModule<UITooltipModule>()) module->CreateTooltip(data);
}

// Puts a request component on the entity when there are enough pieces, and otherwise explains the
// currency with a tooltip. While an earlier request is still on the entity, further taps are
// ignored.
void CurrencyViewModel::ExecuteToken(engine::GameObject* spawnPosition) {
  MetaEntity* entity = entity_.Get();
  if (!isTokenPiece_ || !entity || entity->hasExecuteTokenPiece()) return;
  // This is the real amount, not the shown one: with 10 pieces needed, 10 owned and 4 in flight,
  // HasEnoughTokens is false but the tap goes through.
  const double amount = entity->hasCurrency() ? entity->currency().amount : 0;
  if (amount >= requiredPieces_)
    entity->AddExecuteTokenPiece(1);
  else
    ShowTooltip(spawnPosition);
}
