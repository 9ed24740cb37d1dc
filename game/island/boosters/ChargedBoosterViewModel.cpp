/*
 * Turns a booster's record, configuration, token balance and the player's level into the bound
 * properties and visible parts of its button. Initialize() caches the configuration and registers
 * listeners; from then on record changes run UpdateContent(), currency changes run UpdateTokens()
 * and level changes run OnAnyPlayerLevel(). These store the new values first, then announce the
 * property names and switch the views, so bindings read finished state. The two button handlers
 * hand the request to BoosterExtensions and change no state here. Destroy() undoes the
 * registrations.
 */
#include "game/island/boosters/ChargedBoosterViewModel.h"

#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/island/boosters/BoosterExtensions.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/island/boosters/ChargedBooster.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "ui/utils/UIHelper.h"

namespace {

// A player without a level component counts as level 0, so a booster with a positive unlock level
// starts out locked.
int32_t ChargedBoosterPlayerLevel(const MetaContext& meta) {
  return meta.hasPlayerLevel() ? meta.playerLevel().currentLevel : 0;
}

}  // namespace

const engine::FieldTable<ChargedBoosterViewModel>& ChargedBoosterViewModel::Fields() {
  using T = ChargedBoosterViewModel;
  // Built once, on first use. The quoted names are what bindings refer to, and Announce() passes
  // the same strings, so a rename has to be made in both places.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Field("readyView", &T::readyView)
          .Field("activeView", &T::activeView)
          .Field("chargingView", &T::chargingView)
          .Field("lockedView", &T::lockedView)
          .Field("tokenView", &T::tokenView)
          .Property("IsReady", &T::IsReady)
          .Property("IsCharging", &T::IsCharging)
          .Property("IsActive", &T::IsActive)
          .Property("RechargeTime", &T::RechargeTime)
          .Property("ActiveTime", &T::ActiveTime)
          .Property("Timer", &T::Timer)
          .Property<const std::string&>("RemainingTime", &T::RemainingTime)
          .Property("ActiveFillPercentage", &T::ActiveFillPercentage)
          .Property("ChargingFillPercentage", &T::ChargingFillPercentage)
          .Property("Price", &T::Price)
          .Property("IsFree", &T::IsFree)
          .Property("IsLocked", &T::IsLocked)
          .Property("UnlockLevel", &T::UnlockLevel)
          .Property("HasToken", &T::HasToken)
          .Property<const std::string&>("CurrentTokenAmount", &T::CurrentTokenAmount)
          .Method("OnActivateButton", &T::OnActivateButton)
          .Method("OnPurchaseButtonClicked", &T::OnPurchaseButtonClicked);
  return table;
}

#define ISLES_CHARGED_BOOSTER_VIEW_MODEL_FIELDS(Class, Kind)                    \
  const engine::FieldTable<Class>& Class::Fields() {                            \
    static const engine::FieldTable<Class> table =                              \
        engine::FieldTable<Class>().Inherit(ChargedBoosterViewModel::Fields()); \
    return table;                                                               \
  }                                                                             \
  const ChargedBooster& Class::Booster() const { return ChargedBooster::Kind(); }

// Written out instead of using the macro because seed rain adds the animator field to the
// inherited table.
const engine::FieldTable<SeedRainViewModel>& SeedRainViewModel::Fields() {
  static const engine::FieldTable<SeedRainViewModel> table = engine::FieldTable<SeedRainViewModel>()
                                                                 .Inherit(ChargedBoosterViewModel::Fields())
                                                                 .Field("animator", &SeedRainViewModel::animator);
  return table;
}
const ChargedBooster& SeedRainViewModel::Booster() const { return ChargedBooster::SeedRain(); }

// Runs after each content update, which comes with every record change, so it has to tell a real
// change of clip from a mere timer step.
void SeedRainViewModel::OnContentUpdated() {
  engine::Animation* cloud = animator.get();
  if (cloud == nullptr) return;
  // Neither active nor ready, as while recharging, gives no clip.
  const char* clip = IsActive() ? "SeedRainCloudInUse" : IsReady() ? "SeedRainCloudInReady" : nullptr;
  if (clip == nullptr || playing_ == clip) {
    // Forgetting the last clip lets the next ready or active state play its clip from the start,
    // even if it is the same one as before. The animation already running is not stopped here.
    if (clip == nullptr) playing_.clear();
    return;
  }
  playing_ = clip;
  cloud->Play(clip);
}

ISLES_CHARGED_BOOSTER_VIEW_MODEL_FIELDS(DoubleSeedViewModel, DoubleSeed)
ISLES_CHARGED_BOOSTER_VIEW_MODEL_FIELDS(GiantBoosterViewModel, Giant)

#undef ISLES_CHARGED_BOOSTER_VIEW_MODEL_FIELDS

void ChargedBoosterViewModel::Initialize(const BindingValue&) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  // The level listener needs an entity to sit on, so one is created for this view model alone; a
  // second Initialize() reuses it.
  if (!listener_) {
    MetaEntity* listener = meta.CreateEntity();
    listener->AddAnyPlayerLevelListener(static_cast<IAnyPlayerLevelListener*>(this));
    listener_ = entities::EntityHandle<MetaEntity>(listener);
  }
  // Without a configuration the cached values stay as they are. On a fresh view model that means
  // unlock level 0, no token id and zero durations, which UpdateContent() guards its divisions
  // against.
  const std::optional<ChargedBoosterConfig> config = Booster().Config();
  if (config) {
    tokenId_ = config->tokenId;
    rechargeTime_ = config->rechargeDuration;
    activeTime_ = config->duration;
    unlockLevel_ = config->unlockLevel;
    if (MetaEntity* token = ContextsExtensions::GetEntityWithUniqueId(meta, tokenId_)) {
      token->AddCurrencyListener(static_cast<ICurrencyListener*>(this));
      token_ = entities::EntityHandle<MetaEntity>(token);
    }
  }
  // Reaching the unlock level is enough: with unlock level 5, a player at level 4 is locked and
  // one at level 5 is not. This must precede UpdateContent(), whose ShowViews() call reads the
  // lock.
  isLocked_ = ChargedBoosterPlayerLevel(meta) < unlockLevel_;
  if (MetaEntity* booster = Booster().Entity(meta)) {
    AddSelfListener(*booster);
    booster_ = entities::EntityHandle<MetaEntity>(booster);
  }
  Announce({"ActiveTime", "RechargeTime", "UnlockLevel", "IsLocked"});
  UpdateContent();
  // Listeners report only later changes, so the present balance is fetched once here. This also
  // reaches ShowViews() when UpdateContent() returned early for want of a record, so the lock and
  // token views are set in that case too.
  UpdateTokens(CurrencyExtensions::GetCurrency(meta, tokenId_));
}

// The listeners hold a plain pointer to this object, so they must be gone before it is. The level
// listener's entity was created here and is destroyed whole; the token and booster entities belong
// to the context and only lose their listener. Resetting the handles makes a repeated call
// harmless.
void ChargedBoosterViewModel::Destroy() {
  if (MetaEntity* listener = listener_.Get()) listener->Destroy();
  listener_.Reset();
  if (MetaEntity* token = token_.Get()) token->RemoveCurrencyListener(static_cast<ICurrencyListener*>(this));
  token_.Reset();
  if (MetaEntity* booster = booster_.Get()) RemoveSelfListener(*booster);
  booster_.Reset();
}

void ChargedBoosterViewModel::Announce(std::initializer_list<const char*> names) {
  for (const char* name : names) OnPropertyChanged(name);
}

void ChargedBoosterViewModel::UpdateContent() {
  const std::optional<ChargedBoosterRecord> record = Booster().Record(Contexts::sharedInstance().meta());
  // With no record the last shown state stays, and nothing is announced.
  if (!record) return;
  timer_ = record->timer;
  isReady_ = record->state == BoosterState::READY;
  isCharging_ = record->state == BoosterState::RECHARGE;
  isActive_ = record->state == BoosterState::ACTIVE;
  if (isActive_) {
    // The timer counts up, so the time left is the duration minus the timer. The extra second
    // keeps the last stretch from reading as zero: with a duration of 30 and a timer of 29.5, the
    // formatter gets 1.5 and not 0.5.
    remainingTime_ = BoosterOverlay::FormatTimeChars(activeTime_ - timer_ + 1, true, 2);
    // Drains from 1 to 0: a duration of 40 with the timer at 10 gives 0.75. A zero duration gives
    // 0 instead of a division by zero.
    activeFill_ = activeTime_ > 0 ? 1 - timer_ / activeTime_ : 0;
    chargingFill_ = 1;
  } else if (isCharging_) {
    remainingTime_ = BoosterOverlay::FormatTimeChars(rechargeTime_ - timer_ + 1, true, 2);
    // Fills from 0 to 1, the opposite way to the active bar: 30 of 120 seconds gives 0.25. A zero
    // recharge time counts as full.
    chargingFill_ = rechargeTime_ > 0 ? timer_ / rechargeTime_ : 1;
    // The recharge cost is not among the cached values, so the configuration is read again. The
    // skip price depends on the timer and is worked out anew on each update while recharging; in
    // other states price_ keeps its last value.
    if (const std::optional<ChargedBoosterConfig> config = Booster().Config())
      price_ = BoosterExtensions::SkipPrice(config->rechargeCost, rechargeTime_, timer_);
  } else {
    remainingTime_.clear();
  }
  Announce({"IsReady", "IsCharging", "IsActive", "Timer", "ActiveFillPercentage", "ChargingFillPercentage",
            "RemainingTime", "IsFree", "Price"});
  ShowViews();
  OnContentUpdated();
}

void ChargedBoosterViewModel::ShowViews() {
  const auto show = [](const engine::Ref<engine::GameObject>& view, bool shown) {
    if (engine::GameObject* go = view.get()) go->SetActive(shown);
  };
  // The lock hides the ready and charging views but not the active one, so a booster already
  // running stays visible even if the level is below the unlock level.
  show(readyView, isReady_ && !isLocked_);
  show(activeView, isActive_);
  show(chargingView, isCharging_ && !isLocked_);
  show(lockedView, isLocked_);
  show(tokenView, hasToken_);
}

// The token view depends on the balance alone, so the views are refreshed here without waiting for
// a record change.
void ChargedBoosterViewModel::UpdateTokens(double amount) {
  tokenAmount_ = UIHelper::FormatCurrency(tokenId_, amount);
  hasToken_ = amount > 0;
  Announce({"CurrentTokenAmount", "HasToken"});
  ShowViews();
}

void ChargedBoosterViewModel::OnAnyPlayerLevel(MetaEntity*, int32_t currentLevel) {
  isLocked_ = currentLevel < unlockLevel_;
  OnPropertyChanged("IsLocked");
  UpdateContent();
  // UpdateContent() skips the views when there is no record, and the lock view must still follow
  // the level.
  ShowViews();
}

void ChargedBoosterViewModel::OnActivateButton() {
  BoosterExtensions::Activate(Contexts::sharedInstance().meta(), Booster());
}

void ChargedBoosterViewModel::OnPurchaseButtonClicked() {
  // Passes on the price computed at the last content update, the same value the Price property
  // shows, instead of working out a new one at the click.
  BoosterExtensions::SkipRecharge(Contexts::sharedInstance().meta(), Booster(), price_);
}
