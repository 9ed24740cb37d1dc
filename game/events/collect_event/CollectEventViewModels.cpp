/*
 * Feeds the collect event's panel, its exchange rows and its cap steps to the UI bindings. Each
 * view model finds its event from a binding value, copies what it shows out of configuration and
 * components, and listens for changes to refresh the copies and announce the properties. Buttons
 * that buy something put a request on the event, which the systems carry out; the resulting
 * component change comes back through the listeners. Listeners are registered as plain pointers to
 * the view model, so Initialize, Destroy and the destructors begin by dropping them.
 */
#include "game/events/collect_event/CollectEventViewModels.h"

#include <algorithm>

#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/services/GameServices.h"
#include "game/events/collect_event/CollectEventExtensions.h"
#include "game/events/collect_event/CollectEventPopupProperties.h"
#include "game/shop/shop/ShopConfirmationPopupProperties.h"
#include "game/shop/shop/ShopExtensions.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/MetaContext.h"
#include "generated/MetaMatcher.h"
#include "generated/core/config/config.ecs.h"
#include "platform/entities/Group.h"
#include "ui/binding/EntityValue.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/TimeHelper.h"
#include "ui/utils/UIHelper.h"

namespace {

MetaEntity* FirstCollectEvent() {
  for (MetaEntity* event :
       Contexts::sharedInstance().meta().GetGroup(MetaMatcher::CollectEvent()).GetEntities<MetaEntity>())
    return event;
  return nullptr;
}

// The event a binding names, by itself or by id, or the first collect event.
MetaEntity* EventNamed(const BindingValue& arg) {
  if (MetaEntity* event = EntityValue::Of(arg)) return event;
  // An id that is given but matches no event doesn't fall back to the first one; the fallback is
  // for a binding that names nothing.
  if (const std::string* id = arg.get<std::string>(); id != nullptr && !id->empty())
    return ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), *id);
  return FirstCollectEvent();
}

// A cell a binding names by its index, of the first collect event.
CollectEventCell CellNamed(const BindingValue& arg) {
  // A binding without an index means cell 0. Without a collect event the handle is empty, and the
  // cell's Initialize then leaves it unbound.
  const int32_t* index = arg.get<int32_t>();
  return {entities::EntityHandle<MetaEntity>(FirstCollectEvent()), index != nullptr ? *index : 0};
}

// A result other than null also means that the event isn't null. Callers rely on this and
// dereference the event after testing only the configuration.
const CollectEventConfigComponent* ConfigOf(const MetaEntity* event) {
  const ConfigEntity* config = event != nullptr ? CollectEventExtensions::GetCollectConfig(*event) : nullptr;
  return config != nullptr ? &config->collectEventConfig() : nullptr;
}

// Purchases of one exchange so far. The stored list may be shorter than the configured exchanges;
// a place it lacks counts as 0, matching the zeros the exchange system fills in.
int32_t CountOf(const MetaEntity& event, int32_t index) {
  if (!event.hasCollectEvent()) return 0;
  const std::vector<int32_t>& counts = event.collectEvent().purchasedExchanges;
  return index >= 0 && static_cast<size_t>(index) < counts.size() ? counts[static_cast<size_t>(index)] : 0;
}

// Time texts need the translated units; without the game's services they stay empty.
std::string TimeText(double seconds) {
  if (!GameServices::IsInitialized() || GameServices::Localization() == nullptr) return {};
  return TimeHelper::FormatTimeChars(seconds, false, 4);
}

// Bindings get a cell as its bare index; CellNamed turns such an index back into a cell.
std::vector<int32_t> IndicesOf(const std::vector<CollectEventCell>& cells) {
  std::vector<int32_t> indices;
  indices.reserve(cells.size());
  for (const CollectEventCell& cell : cells) indices.push_back(cell.second);
  return indices;
}

// Returns the currency's entity for the caller to keep, since StopListeningToCurrency needs it to
// take the listener off again. Null, with nothing registered, for an empty id or an unknown
// currency.
MetaEntity* ListenToCurrency(ICurrencyListener* listener, const std::string& currencyId) {
  MetaEntity* currency = currencyId.empty()
                             ? nullptr
                             : ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), currencyId);
  if (currency != nullptr) currency->AddCurrencyListener(listener);
  return currency;
}

// Only resets the handle when the currency is gone or has no listeners left, so it can be called
// repeatedly.
void StopListeningToCurrency(ICurrencyListener* listener, entities::EntityHandle<MetaEntity>& handle) {
  if (MetaEntity* currency = handle.Get(); currency != nullptr && currency->hasCurrencyListener())
    currency->RemoveCurrencyListener(listener);
  handle.Reset();
}

// Strips blanks at both ends; text of blanks only gives an empty string. For "  gem " first is 2
// and the last letter is at 4, so 4 - 2 + 1 = 3 characters are kept.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Names for the numbers status_ is exposed as. They have to agree with the values of Status, or
// bindings would show the wrong state.
const engine::EnumInfo& UpgradeStatusNames() {
  static const engine::EnumInfo info{"CollectEventMaxLevelUpgradeStatus",
                                     {{"Unlocked", 0}, {"Current", 1}, {"Next", 2}, {"Locked", 3}}};
  return info;
}

}  // namespace

// The event panel.

const engine::FieldTable<CollectEventViewModel>& CollectEventViewModel::Fields() {
  using T = CollectEventViewModel;
  // Built once, on first use. OnPropertyChanged refers to properties by these same names, so a
  // renamed one has to change in both places.
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property("Exchanges", &T::ExchangeIndices)
          .Property("MaxLevelUpgrades", &T::MaxLevelUpgradeIndices)
          .Property<const std::string&>("CurrencyId", &T::CurrencyId)
          .Property("SpawnedAmount", &T::SpawnedAmount)
          .Property("MaxAmount", &T::MaxAmount)
          .Property<const std::string&>("RemainingTimeToRecharge", &T::RemainingTimeToRecharge)
          .Property("HasPurchasableExchange", &T::HasPurchasableExchange)
          .Property("IsFull", &T::IsFull)
          .Property("IsMaxLevelUpgradeMaxed", &T::IsMaxLevelUpgradeMaxed)
          .Property("MaxUpgradeIsAd", &T::MaxUpgradeIsAd)
          .Property<const std::string&>("MaxUpgradeCost", &T::MaxUpgradeCost)
          .Method("OpenExchangePopup", &T::OpenExchangePopup)
          .Method("OpenUpgradePopup", &T::OpenUpgradePopup)
          .Method("UpgradeMaxLevel", &T::UpgradeMaxLevel);
  return table;
}

CollectEventViewModel::~CollectEventViewModel() { RemoveListeners(); }

void CollectEventViewModel::Initialize(const BindingValue& arg) {
  if (MetaEntity* event = EventNamed(arg)) Initialize(*event);
}

void CollectEventViewModel::Initialize(MetaEntity& event) {
  // Allows a second call for another event. It also clears event_, so the new handle can be set
  // only afterwards.
  RemoveListeners();
  event_ = entities::EntityHandle<MetaEntity>(&event);
  const CollectEventConfigComponent* config = ConfigOf(&event);
  currencyId_ = config != nullptr ? config->currencyId : std::string();
  exchanges_.clear();
  maxLevelUpgrades_.clear();
  if (config != nullptr) {
    // A cell holds the position in the configured list, the same index that the exchange request
    // and the purchase counts use.
    for (size_t i = 0; i < config->exchanges.size(); ++i) exchanges_.emplace_back(event_, static_cast<int32_t>(i));
    for (size_t i = 0; i < config->maxPiece.size(); ++i)
      maxLevelUpgrades_.emplace_back(event_, static_cast<int32_t>(i));
  }
  OnPropertyChanged("Exchanges");
  OnPropertyChanged("CurrencyId");
  event.AddCollectEventRechargeListener(static_cast<ICollectEventRechargeListener*>(this));
  event.AddCollectEventListener(static_cast<ICollectEventListener*>(this));
  // Listeners for any piece need an entity to sit on, and pieces come and go, so an entity of the
  // panel's own carries both. RemoveListeners destroys it.
  GameEntity* pieces = Contexts::sharedInstance().game().CreateEntity();
  pieces->AddAnyCollectEventPieceListener(static_cast<IAnyCollectEventPieceListener*>(this));
  pieces->AddAnyCollectEventPieceRemovedListener(static_cast<IAnyCollectEventPieceRemovedListener*>(this));
  pieceListener_ = entities::EntityHandle<GameEntity>(pieces);
  currency_ = entities::EntityHandle<MetaEntity>(ListenToCurrency(this, currencyId_));
  UpdateRemainingTime();
  // The cap is read before the pieces are counted, so that the final isFull_ rests on both new
  // values; at this point UpdateMaxData still compares with the old count.
  UpdateMaxData();
  UpdateCurrentAmount();
  UpdatePurchasableExchange();
  OnPropertyChanged("MaxLevelUpgrades");
}

void CollectEventViewModel::Destroy() { RemoveListeners(); }

// Can run several times, as from Destroy and then the destructor: each handle is tested and then
// reset, so a second call finds nothing to remove.
void CollectEventViewModel::RemoveListeners() {
  if (MetaEntity* event = event_.Get()) {
    if (event->hasCollectEventRechargeListener())
      event->RemoveCollectEventRechargeListener(static_cast<ICollectEventRechargeListener*>(this));
    if (event->hasCollectEventListener()) event->RemoveCollectEventListener(static_cast<ICollectEventListener*>(this));
  }
  event_.Reset();
  if (GameEntity* pieces = pieceListener_.Get()) pieces->Destroy();
  pieceListener_.Reset();
  StopListeningToCurrency(this, currency_);
}

std::vector<int32_t> CollectEventViewModel::ExchangeIndices() const { return IndicesOf(exchanges_); }
std::vector<int32_t> CollectEventViewModel::MaxLevelUpgradeIndices() const { return IndicesOf(maxLevelUpgrades_); }

void CollectEventViewModel::UpdateRemainingTime() {
  const MetaEntity* event = event_.Get();
  const CollectEventConfigComponent* config = ConfigOf(event);
  if (config == nullptr || !event->hasCollectEventRecharge()) return;
  // The component counts up while the panel counts down: with 60 per recharge and 45 gathered, 15
  // seconds are shown.
  remainingTimeToRecharge_ = TimeText(config->timeToRecharge - event->collectEventRecharge().timeToRecharge);
  OnPropertyChanged("RemainingTimeToRecharge");
}

void CollectEventViewModel::UpdateCurrentAmount() {
  const MetaEntity* event = event_.Get();
  // Recounted from the board on each change, as the listeners report pieces of any event while
  // only those with this event's id count here.
  spawnedAmount_ = event != nullptr ? static_cast<int32_t>(ContextsExtensions::GetEntitiesWithCollectEventPiece(
                                                               Contexts::sharedInstance().game(), event->uniqueId().id)
                                                               .size())
                                    : 0;
  isFull_ = spawnedAmount_ >= maxAmount_;
  OnPropertyChanged("SpawnedAmount");
  OnPropertyChanged("IsFull");
}

void CollectEventViewModel::UpdatePurchasableExchange() {
  const MetaEntity* event = event_.Get();
  const CollectEventConfigComponent* config = ConfigOf(event);
  // One exchange that has chances left and can be paid is enough, so the loop ends at the first.
  // With 50 held, an exchange for 40 with 2 of 3 chances used counts; one for 60 doesn't.
  hasPurchasableExchange_ = false;
  if (config != nullptr) {
    const double held = CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), config->currencyId);
    for (size_t i = 0; i < config->exchanges.size() && !hasPurchasableExchange_; ++i)
      hasPurchasableExchange_ = CountOf(*event, static_cast<int32_t>(i)) < config->exchanges[i].chance &&
                                held >= config->exchanges[i].requirement;
  }
  OnPropertyChanged("HasPurchasableExchange");
}

void CollectEventViewModel::UpdateMaxData() {
  const MetaEntity* event = event_.Get();
  const CollectEventConfigComponent* config = ConfigOf(event);
  if (config == nullptr || !event->hasCollectEvent()) return;
  const int32_t level = event->collectEvent().maxPieceLevel;
  const CollectEventConfigComponent_MaxData* current = CollectEventExtensions::GetMaxPieceData(*event, -1);
  maxAmount_ = current != nullptr ? current->pieceAmount : 0;
  isFull_ = spawnedAmount_ >= maxAmount_;
  // Steps count from 0, so with 4 steps level 3 is the last.
  isMaxLevelUpgradeMaxed_ = level >= static_cast<int32_t>(config->maxPiece.size()) - 1;
  OnPropertyChanged("MaxAmount");
  OnPropertyChanged("IsFull");
  OnPropertyChanged("IsMaxLevelUpgradeMaxed");
  // Without a next step there is no cost to show; the advert flag and the cost text keep their
  // earlier values.
  if (isMaxLevelUpgradeMaxed_) return;
  const CollectEventConfigComponent_MaxData* next = CollectEventExtensions::GetMaxPieceData(*event, level + 1);
  maxUpgradeIsAd_ = next != nullptr && next->isAd;
  const std::string cost = next != nullptr ? Trimmed(next->costCurrency) : std::string();
  // A blank currency or "-" means that the step has no currency price, and the text stays empty. A
  // missing step also gives an empty cost, so next is dereferenced only when it exists.
  maxUpgradeCost_ = cost.empty() || cost == "-" ? std::string() : UIHelper::FormatCurrency(cost, next->costAmount);
  OnPropertyChanged("MaxUpgradeIsAd");
  OnPropertyChanged("MaxUpgradeCost");
}

void CollectEventViewModel::OpenExchangePopup() {
  entities::EntityHandle<MetaEntity> event = event_;
  UIViews::Popup::CollectEventExchange.Show(
      [event](CollectEventExchangePopupProperties& properties) { properties.eventEntity = event; });
}

void CollectEventViewModel::OpenUpgradePopup() {
  entities::EntityHandle<MetaEntity> event = event_;
  UIViews::Popup::CollectEventUpgrade.Show(
      [event](CollectEventUpgradePopupProperties& properties) { properties.eventEntity = event; });
}

// Changes neither level nor balance itself: it raises a flag, and
// UpgradeCollectEventMaxLevelSystem charges the cost and raises the level. A price that can't be
// met opens the shop for that currency and requests nothing; otherwise the request waits for the
// confirmation.
void CollectEventViewModel::UpgradeMaxLevel() {
  MetaEntity* event = event_.Get();
  if (event == nullptr || !event->hasCollectEvent()) return;
  const CollectEventConfigComponent_MaxData* next =
      CollectEventExtensions::GetMaxPieceData(*event, event->collectEvent().maxPieceLevel + 1);
  if (next == nullptr) return;
  // The request may run well after this method, so it holds a handle and looks the event up again
  // instead of keeping the pointer.
  entities::EntityHandle<MetaEntity> handle = event_;
  const auto request = [handle] {
    if (MetaEntity* target = handle.Get()) target->isUpgradeCollectEventMaxLevel(true);
  };
  if (next->isAd) {
    request();
    return;
  }
  if (!CurrencyExtensions::CanAfford(Contexts::sharedInstance().meta(), next->costCurrency, next->costAmount)) {
    ShopExtensions::OpenShopPopupByCurrency("collect_event_upgrade", next->costCurrency);
    return;
  }
  std::string description = "Increase the maximum amount of eggs to <color=orange>{0}</color>?";
  // Swaps the three characters of "{0}" for the new cap. The text must contain them: find would
  // otherwise return npos and replace would throw.
  description.replace(description.find("{0}"), 3, std::to_string(next->pieceAmount));
  ShopExtensions::ConfirmPurchase(
      [&](ShopConfirmationPopupProperties& confirmation) {
        confirmation.name = "Max Amount";
        confirmation.description = description;
        confirmation.costCurrency = next->costCurrency;
        confirmation.costAmount = next->costAmount;
      },
      request);
}

// A purchase and a raised cap both arrive here, as they share one component, so both groups of
// values are refreshed.
void CollectEventViewModel::OnCollectEvent(MetaEntity*, const std::vector<int32_t>&, int32_t) {
  UpdateMaxData();
  UpdatePurchasableExchange();
}

void CollectEventViewModel::OnCollectEventRecharge(MetaEntity*, double) { UpdateRemainingTime(); }

void CollectEventViewModel::OnCurrency(MetaEntity*, double) { UpdatePurchasableExchange(); }

void CollectEventViewModel::OnAnyCollectEventPiece(GameEntity*, const std::string&) { UpdateCurrentAmount(); }

void CollectEventViewModel::OnAnyCollectEventPieceRemoved(GameEntity*) { UpdateCurrentAmount(); }

// One exchange.

const engine::FieldTable<CollectEventExchangeViewModel>& CollectEventExchangeViewModel::Fields() {
  using T = CollectEventExchangeViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("Reward", &T::RewardObject)
                                                 .Property<const std::string&>("Requirement", &T::Requirement)
                                                 .Property("RemainingChances", &T::RemainingChances)
                                                 .Property("TotalChances", &T::TotalChances)
                                                 .Property("CanExchange", &T::CanExchange)
                                                 .Property("CanAfford", &T::CanAfford)
                                                 .Method("Exchange", &T::Exchange);
  return table;
}

CollectEventExchangeViewModel::~CollectEventExchangeViewModel() { RemoveListeners(); }

void CollectEventExchangeViewModel::Initialize(const BindingValue& arg) { Initialize(CellNamed(arg)); }

void CollectEventExchangeViewModel::Initialize(const CollectEventCell& cell) {
  RemoveListeners();
  MetaEntity* event = cell.first.Get();
  const CollectEventConfigComponent* config = ConfigOf(event);
  // An index outside the exchanges leaves the row unbound: event_ was reset above, so nothing
  // listens and Exchange does nothing.
  if (config == nullptr || cell.second < 0 || static_cast<size_t>(cell.second) >= config->exchanges.size()) return;
  event_ = cell.first;
  index_ = cell.second;
  const CollectEventConfigComponent_Data& exchange = config->exchanges[static_cast<size_t>(index_)];
  // The reward script is run on a record marked as sandbox, just to learn what it yields. The row
  // shows the first reward, or an empty one if there are none.
  FunctionData preview;
  preview.isSandbox = true;
  if (exchange.rewardFunc) exchange.rewardFunc->Execute(&preview);
  const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&preview);
  reward_ = rewards.allRewards.empty() ? std::pair<std::string, RewardEntry>{} : rewards.allRewards.front();
  rewardValue_->reward = reward_;
  requirementAmount_ = exchange.requirement;
  requirement_ = NumberExtensions::FormatNumber(exchange.requirement);
  totalChances_ = exchange.chance;
  OnPropertyChanged("Reward");
  OnPropertyChanged("Requirement");
  OnPropertyChanged("TotalChances");
  event->AddCollectEventListener(static_cast<ICollectEventListener*>(this));
  currency_ = entities::EntityHandle<MetaEntity>(ListenToCurrency(this, config->currencyId));
  // Comes after index_ and totalChances_ are set, as the remaining chances are worked out from
  // both: 3 in total with 1 purchase leaves 2.
  UpdateChances();
  UpdateCanAfford();
}

void CollectEventExchangeViewModel::Destroy() { RemoveListeners(); }

void CollectEventExchangeViewModel::RemoveListeners() {
  if (MetaEntity* event = event_.Get(); event != nullptr && event->hasCollectEventListener())
    event->RemoveCollectEventListener(static_cast<ICollectEventListener*>(this));
  event_.Reset();
  StopListeningToCurrency(this, currency_);
}

void CollectEventExchangeViewModel::UpdateChances() {
  const MetaEntity* event = event_.Get();
  remainingChances_ = event != nullptr ? totalChances_ - CountOf(*event, index_) : 0;
  OnPropertyChanged("RemainingChances");
  OnPropertyChanged("CanExchange");
}

void CollectEventExchangeViewModel::UpdateCanAfford() {
  const CollectEventConfigComponent* config = ConfigOf(event_.Get());
  // Holding exactly the required amount is enough, as in the exchange system's own test.
  canAfford_ = config != nullptr && CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(),
                                                                    config->currencyId) >= requirementAmount_;
  OnPropertyChanged("CanAfford");
}

// Adds a request for ExchangeCollectEventSystem. One already waiting blocks another, so quick
// presses before the system runs buy once; the system checks count and balance again.
void CollectEventExchangeViewModel::Exchange() {
  MetaEntity* event = event_.Get();
  if (event == nullptr || !CanExchange() || event->hasExchangeCollectEvent()) return;
  event->AddExchangeCollectEvent(index_);
}

void CollectEventExchangeViewModel::OnCollectEvent(MetaEntity*, const std::vector<int32_t>&, int32_t) {
  UpdateChances();
  UpdateCanAfford();
}

void CollectEventExchangeViewModel::OnCurrency(MetaEntity*, double) { UpdateCanAfford(); }

// One cap step.

const engine::FieldTable<CollectEventMaxLevelUpgradeViewModel>& CollectEventMaxLevelUpgradeViewModel::Fields() {
  using T = CollectEventMaxLevelUpgradeViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("MaxAmount", &T::MaxAmount)
                                                 .Field("CurrentStatus", &T::status_, &UpgradeStatusNames());
  return table;
}

CollectEventMaxLevelUpgradeViewModel::~CollectEventMaxLevelUpgradeViewModel() { RemoveListeners(); }

void CollectEventMaxLevelUpgradeViewModel::Initialize(const BindingValue& arg) { Initialize(CellNamed(arg)); }

void CollectEventMaxLevelUpgradeViewModel::Initialize(const CollectEventCell& cell) {
  RemoveListeners();
  MetaEntity* event = cell.first.Get();
  const CollectEventConfigComponent_MaxData* step =
      event != nullptr ? CollectEventExtensions::GetMaxPieceData(*event, cell.second) : nullptr;
  // GetMaxPieceData answers a negative index with the current step, so finding a step doesn't
  // prove the index valid and its sign is tested too.
  if (step == nullptr || cell.second < 0) return;
  event_ = cell.first;
  index_ = cell.second;
  maxAmount_ = step->pieceAmount;
  OnPropertyChanged("MaxAmount");
  event->AddCollectEventListener(static_cast<ICollectEventListener*>(this));
  UpdateStatus();
}

void CollectEventMaxLevelUpgradeViewModel::Destroy() { RemoveListeners(); }

void CollectEventMaxLevelUpgradeViewModel::RemoveListeners() {
  if (MetaEntity* event = event_.Get(); event != nullptr && event->hasCollectEventListener())
    event->RemoveCollectEventListener(static_cast<ICollectEventListener*>(this));
  event_.Reset();
}

// Places this step relative to the current level. At level 2, step 1 is Unlocked, 2 Current, 3
// Next and 4 or higher Locked; without an event the level counts as 0.
void CollectEventMaxLevelUpgradeViewModel::UpdateStatus() {
  const MetaEntity* event = event_.Get();
  const int32_t level = event != nullptr && event->hasCollectEvent() ? event->collectEvent().maxPieceLevel : 0;
  status_ = index_ < level        ? Status::Unlocked
            : index_ == level     ? Status::Current
            : index_ == level + 1 ? Status::Next
                                  : Status::Locked;
  OnPropertyChanged("CurrentStatus");
}

// Each bound step listens for itself, since one raise shifts several at once: the current step
// becomes Unlocked, the next Current and the one after it Next.
void CollectEventMaxLevelUpgradeViewModel::OnCollectEvent(MetaEntity*, const std::vector<int32_t>&, int32_t) {
  UpdateStatus();
}
