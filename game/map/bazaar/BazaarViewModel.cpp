/*
 * Feeds the bazaar screen, its offer cells and its notification badge from the bazaar record and
 * the player's stats. The screen and the cells each register a listener entity when initialized
 * and drop it when destroyed; a replaced record makes them read their state again. The badge has
 * no listener and polls the stats on a timer. The two sides meet in the stats flag for the mystery
 * reward, which the screen writes and the badge reads.
 */
#include "game/map/bazaar/BazaarViewModel.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "game/island/boosters/BoosterOverlay.h"
#include "game/map/bazaar/BazaarExtensions.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "platform/engine/Engine.h"
#include "ui/utils/UIHelper.h"

namespace {

MetaContext& Meta() { return Contexts::sharedInstance().meta(); }

// The pointer is borrowed from the context and null when there is no record. Do not keep it across
// a replace; code that replaces the record works on a copy instead.
const BazaarMapBuildingComponent* Bazaar() {
  return Meta().hasBazaarMapBuilding() ? &Meta().bazaarMapBuilding() : nullptr;
}

// Each listener gets an entity of its own, so destroying that entity ends the subscription without
// touching the bazaar's record. The caller must keep the handle, as StopListening needs it.
entities::EntityHandle<MetaEntity> ListenOnBazaar(IAnyBazaarMapBuildingListener* listener) {
  MetaEntity* entity = Meta().CreateEntity();
  entity->AddAnyBazaarMapBuildingListener(listener);
  return entities::EntityHandle<MetaEntity>(entity);
}

void StopListening(entities::EntityHandle<MetaEntity>& listener) {
  if (MetaEntity* entity = listener.Get()) entity->Destroy();
  listener.Reset();
}

// The mystery reward's function of the day; null when none is configured.
std::shared_ptr<AbstractVelkScriptFunction> MysteryFunction(const BazaarMapBuildingComponent& bazaar) {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasBazaarConfig()) return nullptr;
  const auto& functions = config.bazaarConfig().mysteryRewardFunctions;
  // The index was rolled earlier and is checked against the current list: index 2 with two
  // functions gives null.
  const int32_t index = bazaar.mysteryRewardIndex;
  if (index < 0 || static_cast<size_t>(index) >= functions.size()) return nullptr;
  return functions[static_cast<size_t>(index)];
}

void SetMysteryUnlocked(bool unlocked) {
  MetaContext& meta = Meta();
  // Replacing the stats only on a real change matters because this is called after each recount,
  // and most listeners of the stats have nothing to learn from an equal value.
  if (!meta.hasStats() || meta.stats().data.isMysteryRewardUnlocked == unlocked) return;
  StatsData stats = meta.stats().data;
  stats.isMysteryRewardUnlocked = unlocked;
  meta.ReplaceStats(stats);
}

}  // namespace

// The names in this table are the ones passed to OnPropertyChanged, so a renamed property has to
// be changed in both places. The static table is built once, on the first call.
const engine::FieldTable<BazaarViewModel>& BazaarViewModel::Fields() {
  using T = BazaarViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property<int32_t>("PurchasedProductAmount", &T::PurchasedProductAmount)
          .Property<int32_t>("TotalProductAmount", &T::TotalProductAmount)
          .Property<bool>("IsMysteryRewardClaimed", &T::IsMysteryRewardClaimed)
          .Property("MysteryReward", &T::MysteryRewardValue)
          .Property<bool>("IsMysteryRewardVisible", &T::IsMysteryRewardVisible)
          .Property<const std::vector<int32_t>&>("Products", &T::Products)
          .Property<const std::string&>("RemainingTime", &T::RemainingTime)
          .Method("ClaimMysteryReward", &T::ClaimMysteryReward);
  return table;
}

// Products holds positions, not offers: three offers give 0, 1 and 2, the kind of argument
// BazaarProductViewModel::Initialize expects. The old listener is dropped before a new one is
// added, so initializing twice does not lead to double notifications.
void BazaarViewModel::Initialize(const BindingValue&) {
  const BazaarMapBuildingComponent* bazaar = Bazaar();
  products_.clear();
  const size_t count = bazaar != nullptr ? bazaar->products.size() : 0;
  for (size_t i = 0; i < count; ++i) products_.push_back(static_cast<int32_t>(i));
  OnPropertyChanged("Products");
  StopListening(listener_);
  listener_ = ListenOnBazaar(this);
  UpdateRemainingTime();
  UpdateMysteryStatus();
}

void BazaarViewModel::Destroy() { StopListening(listener_); }

void BazaarViewModel::Update() {
  // The countdown is rebuilt only on frames divisible by the interval, which spares formatting a
  // string on each frame.
  if (engine::GetTime().frameCount % kTimeRefreshFrames == 0) UpdateRemainingTime();
}

void BazaarViewModel::UpdateRemainingTime() {
  const BazaarMapBuildingComponent* bazaar = Bazaar();
  if (bazaar == nullptr) return;
  // The clamp covers the moment when the date has passed but the refresh has not yet rolled, which
  // would otherwise show a negative time.
  const double seconds = std::max(0.0, bazaar->resetDate.SecondsSince(ShopExtensions::UtcNow()));
  remainingTime_ = BoosterOverlay::FormatTimeChars(seconds, false, 2);
  OnPropertyChanged("RemainingTime");
}

// All fields are cleared first, so without a record the view shows no reward and zero counts
// instead of old values.
void BazaarViewModel::UpdateMysteryStatus() {
  const BazaarMapBuildingComponent* bazaar = Bazaar();
  mysteryReward_.Set({});
  isMysteryRewardClaimed_ = false;
  purchasedProductAmount_ = 0;
  totalProductAmount_ = 0;
  if (bazaar != nullptr) {
    if (const auto function = MysteryFunction(*bazaar)) {
      // A sandbox run fills the preview cell without granting. Only the first reward is shown,
      // even when the function gives several.
      FunctionData preview;
      preview.isSandbox = true;
      function->Execute(&preview);
      const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&preview);
      if (!rewards.allRewards.empty()) mysteryReward_.Set(rewards.allRewards.front());
    }
    isMysteryRewardClaimed_ = bazaar->isMysteryRewardClaimed;
    purchasedProductAmount_ = static_cast<int32_t>(std::count_if(bazaar->products.begin(), bazaar->products.end(),
                                                                 [](const auto& offer) { return offer.isPurchased; }));
    totalProductAmount_ = static_cast<int32_t>(bazaar->products.size());
  }
  OnPropertyChanged("MysteryReward");
  OnPropertyChanged("IsMysteryRewardClaimed");
  OnPropertyChanged("PurchasedProductAmount");
  OnPropertyChanged("TotalProductAmount");
  // Uses the values set just above, so it has to follow them. With four offers, three bought keeps
  // the reward hidden and the fourth reveals it, until it is claimed. The result is copied to the
  // stats for the badge.
  isMysteryRewardVisible_ =
      bazaar != nullptr && !isMysteryRewardClaimed_ && purchasedProductAmount_ == totalProductAmount_;
  OnPropertyChanged("IsMysteryRewardVisible");
  SetMysteryUnlocked(isMysteryRewardVisible_);
}

// The state is worked out afresh before anything is granted, so a second tap after a claim stops
// at the visibility check. Passing that check also proves that the record exists, which the lines
// below rely on.
void BazaarViewModel::ClaimMysteryReward() {
  UpdateMysteryStatus();
  if (!isMysteryRewardVisible_) return;
  MetaContext& meta = Meta();
  // A copy, since the reward function and the replace below may both touch the context while its
  // fields are still needed.
  BazaarMapBuildingComponent bazaar = meta.bazaarMapBuilding();
  if (const auto function = MysteryFunction(bazaar)) {
    // Unlike the preview, this record is not marked as a sandbox, so the function grants for real.
    FunctionData record;
    record.source = kMysterySource;
    function->Execute(&record);
    BazaarExtensions::ShowRewards(RewardHelper::GetRewardData(&record), kMysteryChest);
  }
  // Marks the reward as claimed even when no function was found, which hides it until the next
  // refresh.
  meta.ReplaceBazaarMapBuilding(bazaar.resetDate, bazaar.products, bazaar.mysteryRewardIndex, true);
  // Clears the badge's flag directly and does nothing if a listener's recount has already cleared
  // it.
  SetMysteryUnlocked(false);
}

// The arguments are ignored because UpdateMysteryStatus reads the whole record itself.
void BazaarViewModel::OnAnyBazaarMapBuilding(MetaEntity*, DateTime, const std::vector<BazaarMapBuildingComponent_Data>&,
                                             int32_t, bool) {
  UpdateMysteryStatus();
}

const engine::FieldTable<BazaarProductViewModel>& BazaarProductViewModel::Fields() {
  using T = BazaarProductViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<bool>("IsPurchased", &T::IsPurchased)
                                                 .Property("Reward", &T::RewardCell)
                                                 .Property<const std::string&>("Cost", &T::Cost)
                                                 .Property<const std::string&>("RewardText", &T::RewardText)
                                                 .Property<int32_t>("Index", &T::Index)
                                                 .Method("Purchase", &T::Purchase);
  return table;
}

void BazaarProductViewModel::Initialize(const BindingValue& arg) {
  const int32_t* index = arg.get<int32_t>();
  const BazaarMapBuildingComponent* bazaar = Bazaar();
  // An argument that is no valid position leaves the cell as it was and registers no listener.
  if (index == nullptr || bazaar == nullptr || *index < 0 || static_cast<size_t>(*index) >= bazaar->products.size())
    return;
  index_ = *index;
  const BazaarMapBuildingComponent_Data& offer = bazaar->products[static_cast<size_t>(index_)];
  // Items are shown by rarity and currencies by amount, matching what the roll stored for each
  // type.
  reward_.Set({offer.id, offer.type == BazaarMapBuildingComponent_Data::Type::Item
                             ? RewardViewModel::FromRarity(offer.rarity)
                             : RewardViewModel::FromAmount(offer.amount)});
  isPurchased_ = offer.isPurchased;
  if (offer.type == BazaarMapBuildingComponent_Data::Type::Item) {
    ConfigEntity* config = ConfigManager::GetConfig(offer.id);
    // An item without a configuration entry falls back to its raw id, so the label is not left
    // blank.
    rewardText_ = config != nullptr ? InfoExtensions::GetInfoName(*config) : offer.id;
  } else {
    rewardText_ = UIHelper::FormatCurrency(offer.id, offer.amount);
  }
  cost_ = UIHelper::FormatCurrency(BazaarExtensions::kCurrency, BazaarExtensions::GetPrice(index_));
  OnPropertyChanged("Reward");
  OnPropertyChanged("IsPurchased");
  OnPropertyChanged("Cost");
  OnPropertyChanged("RewardText");
  StopListening(listener_);
  listener_ = ListenOnBazaar(this);
}

void BazaarProductViewModel::Destroy() { StopListening(listener_); }

void BazaarProductViewModel::Purchase() {
  // Stops taps on an unset or sold cell early. PurchaseBazaarProductSystem repeats the sold check
  // when the request arrives, as the cell's copy may be out of date.
  if (index_ < 0 || isPurchased_) return;
  BazaarExtensions::RequestPurchase(Meta(), index_);
}

void BazaarProductViewModel::OnAnyBazaarMapBuilding(MetaEntity*, DateTime,
                                                    const std::vector<BazaarMapBuildingComponent_Data>& products,
                                                    int32_t, bool) {
  // A refresh may leave fewer offers than before, so a cell whose position no longer exists keeps
  // its last state.
  if (index_ < 0 || static_cast<size_t>(index_) >= products.size()) return;
  isPurchased_ = products[static_cast<size_t>(index_)].isPurchased;
  OnPropertyChanged("IsPurchased");
}

const engine::FieldTable<BazaarNotificationViewModel>& BazaarNotificationViewModel::Fields() {
  using T = BazaarNotificationViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property<bool>("IsReset", &T::IsReset)
                                                 .Property<bool>("HasMysteryReward", &T::HasMysteryReward);
  return table;
}

// Refreshes at once, so the badge is right from the start and does not wait for the first
// interval.
void BazaarNotificationViewModel::Initialize(const BindingValue&) {
  timer_ = 0;
  Refresh();
}

void BazaarNotificationViewModel::Update() {
  timer_ += engine::GetTime().deltaTime;
  if (timer_ <= kRefreshSeconds) return;
  timer_ = 0;
  Refresh();
}

// Both flags come from the stats, not from the bazaar record, and stay false while there are no
// stats. IsReset turns true at the stored date itself, not just after it.
void BazaarNotificationViewModel::Refresh() {
  const MetaContext& meta = Meta();
  const bool hasStats = meta.hasStats();
  isReset_ = hasStats && ShopExtensions::UtcNow() >= meta.stats().data.lastBazaarResetDate;
  hasMysteryReward_ = hasStats && meta.stats().data.isMysteryRewardUnlocked;
  OnPropertyChanged("IsReset");
  OnPropertyChanged("HasMysteryReward");
}
