/*
 * Lets the player pick level rewards, free ones preselected and paid ones set against the diamond
 * balance. The popup builds one tuple per reward and owns the list of selected indices; each row
 * view model takes its data from a tuple and previews amounts by running the reward scripts. A
 * row's Toggle goes up to the popup, which decides and then calls back SetSelected. Claim grants
 * nothing directly: it creates an entity carrying the chosen ids and closes.
 */
#include "screens/island/IslandLevelRewardsPopup.h"

#include <algorithm>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/utils/lists/ListController.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/map/islands/islands.ecs.h"
#include "platform/engine/GameObject.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/utils/NumberExtensions.h"
#include "ui/utils/UIHelper.h"

template class UIFrame<IslandLevelRewardsPopupProperties>;
template class UIPopup<IslandLevelRewardsPopupProperties>;

namespace {

constexpr const char* kWorkerType = "Worker";

double TotalAmount(const FunctionData& record) {
  double total = 0;
  // Entries without a reward object are skipped and add nothing to the sum.
  for (const auto& [id, reward] : RewardHelper::GetRewardData(&record).allRewards)
    if (reward) total += reward->amount;
  return total;
}

// "max" as the scripts write it, a whole or a fractional number.
bool ReadMax(const FunctionData& record, double& max) {
  // The fractional form is tried first, then the whole one, which is widened to double; false
  // means the script gave no maximum.
  if (record.GetReturnData("max", max)) return true;
  int32_t whole = 0;
  if (!record.GetReturnData("max", whole)) return false;
  max = whole;
  return true;
}

}  // namespace

const engine::FieldTable<IslandLevelRewardViewModel>& IslandLevelRewardViewModel::Fields() {
  using T = IslandLevelRewardViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("Index", &T::Index)
                                                 .Property("RewardData", &T::RewardData)
                                                 .Property("Cost", &T::Cost)
                                                 .Property("IsSelected", &T::IsSelected)
                                                 .Property("HasMaxAmount", &T::HasMaxAmount)
                                                 .Property("CanUnselect", &T::CanUnselect)
                                                 .Property("IsEmpty", &T::IsEmpty)
                                                 .Property("HasText", &T::HasText)
                                                 .Property("HasExtra", &T::HasExtra)
                                                 .Property("ExtraUnlocked", &T::ExtraUnlocked)
                                                 .Property("Amount", &T::Amount)
                                                 .Property("MaxAmount", &T::MaxAmount)
                                                 .Property("ExtraAmount", &T::ExtraAmount)
                                                 .Property("Text", &T::Text)
                                                 .Method("UpdateReward", &T::UpdateReward)
                                                 .Method("WatchedRewarded", &T::WatchedRewarded)
                                                 .Method("Toggle", &T::Toggle);
  return table;
}

void IslandLevelRewardViewModel::Initialize(const BindingValue& arg) {
  // An argument that is not a reward tuple gives null from the cast and leaves the row unchanged.
  if (const auto* tuple = dynamic_cast<const IslandLevelRewardTuple*>(arg.object())) Initialize(*tuple);
}

void IslandLevelRewardViewModel::Initialize(const IslandLevelRewardTuple& tuple) {
  collectImediatelyWorldId_ = tuple.collectImmediatelyWorldId;
  rewardId_ = tuple.rewardId;
  ConfigEntity* config = ConfigManager::GetConfig(tuple.rewardId);
  // A config without level rewards is dropped here, so later code may read levelRewards() whenever
  // the handle yields an entity.
  cfg_ = entities::EntityHandle<ConfigEntity>(config != nullptr && config->hasLevelRewards() ? config : nullptr);
  const LevelRewardsComponent* reward = cfg_.Get() != nullptr ? &cfg_.Get()->levelRewards() : nullptr;
  // A missing config also shows the free label, since there is no cost to format.
  cost_ = tuple.isFree || reward == nullptr ? UIHelper::Translate("UI/general/free")
                                            : UIHelper::FormatCurrency(reward->costCurrency, reward->cost);
  index_ = tuple.index;
  canUnselect_ = tuple.canUnselect;
  text_ = reward != nullptr ? UIHelper::Translate(reward->text) : std::string();
  hasText_ = !text_.empty();
  // A row may be initialized again for another reward, so an extra unlocked earlier must not carry
  // over.
  extraUnlocked_ = false;
  for (const char* name : {"ExtraUnlocked", "HasText", "Text", "Cost", "Index", "CanUnselect"}) OnPropertyChanged(name);
  // Comes last because it reads the config, the world id, canUnselect_ and extraUnlocked_ set
  // above.
  UpdateReward();
}

void IslandLevelRewardViewModel::Destroy() { cfg_.Reset(); }

void IslandLevelRewardViewModel::UpdateReward() {
  FunctionData shown;
  FunctionData extra;
  // Both records are marked as previews, because the scripts run here only to learn what to
  // display and run again at each update.
  shown.isSandbox = true;
  extra.isSandbox = true;
  // Only whether the world id is empty matters here; the scripts receive a plain true, not the id.
  if (!collectImediatelyWorldId_.empty()) {
    shown.args.Set("collect_immediately", ScriptValue(true));
    extra.args.Set("collect_immediately", ScriptValue(true));
  }
  const LevelRewardsComponent* reward = cfg_.Get() != nullptr ? &cfg_.Get()->levelRewards() : nullptr;
  if (reward != nullptr && reward->rewardFunction) reward->rewardFunction->Execute(&shown);
  const bool extraExists = reward != nullptr && reward->extraRewardFunction != nullptr;
  // Before the advert the extra is run into its own record and offered separately. Afterwards it
  // runs into the same record as the main reward: with 10 and an extra of 5, the row goes from
  // Amount 10 and ExtraAmount 5 to Amount 15 and ExtraAmount 0.
  if (extraUnlocked_) {
    // The shown amount takes the extra in.
    if (extraExists) reward->extraRewardFunction->Execute(&shown);
    hasExtra_ = false;
  } else {
    hasExtra_ = extraExists;
    if (extraExists) reward->extraRewardFunction->Execute(&extra);
  }
  OnPropertyChanged("HasExtra");

  extraAmount_ = TotalAmount(extra);
  amount_ = TotalAmount(shown);
  // MaxAmount has a meaning only while HasMaxAmount is true.
  hasMaxAmount_ = ReadMax(shown, maxAmount_);
  for (const char* name : {"ExtraAmount", "Amount", "MaxAmount", "HasMaxAmount"}) OnPropertyChanged(name);

  // The same object throughout, so a binder never holds one that is gone.
  if (!rewardData_) rewardData_ = std::make_unique<RewardValue>();
  const RewardHelper::RewardData data = RewardHelper::GetRewardData(&shown);
  if (!data.allRewards.empty()) {
    // Only the first reward supplies the picture data, while Amount is the sum over all of them.
    rewardData_->reward = data.allRewards.front();
  } else {
    // Nothing to show: a worker's picture with nothing under it.
    ConfigContext& config = Contexts::sharedInstance().config();
    const auto& workers = ContextsExtensions::GetEntitiesWithItemConfig(config, kWorkerType);
    std::string worker;
    // The worker's id stays empty when no worker config with an id exists.
    if (!workers.empty() && (*workers.begin())->hasUniqueId()) worker = (*workers.begin())->uniqueId().id;
    rewardData_->reward = {worker, RewardViewModel::FromAmount(0)};
  }
  // The object's address does not change, so this notice is what tells a binder that its content
  // did.
  OnPropertyChanged("RewardData");

  isEmpty_ = amount_ == 0;
  // A row that cannot be unselected is shown as selected when it has something to give; a row the
  // player may toggle starts unselected.
  isSelected_ = !canUnselect_ && amount_ > 0;
  OnPropertyChanged("IsEmpty");
  OnPropertyChanged("IsSelected");
}

// Changes only what the row shows. The selection that counts is the popup's selectedRewards, so
// ToggleReward updates both.
void IslandLevelRewardViewModel::SetSelected(bool selected) {
  isSelected_ = selected;
  OnPropertyChanged("IsSelected");
}

void IslandLevelRewardViewModel::WatchedRewarded() {
  // Must be set before UpdateReward, which chooses by this flag where the extra script writes its
  // result.
  extraUnlocked_ = true;
  OnPropertyChanged("ExtraUnlocked");
  UpdateReward();
}

void IslandLevelRewardViewModel::Toggle() {
  // The row keeps no pointer to the popup and looks it up among its parents; outside such a popup
  // the call does nothing.
  if (auto* popup = gameObject()->GetComponentInParent<IslandLevelRewardsPopup>(true)) popup->ToggleReward(this);
}

const engine::FieldTable<IslandLevelRewardsPopup>& IslandLevelRewardsPopup::Fields() {
  using T = IslandLevelRewardsPopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<IslandLevelRewardsPopupProperties>::Fields())
                                                 .Field("rewardList", &T::rewardList)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Property("TotalRewardCount", &T::TotalRewardCount)
                                                 .Property("SelectedRewardCount", &T::SelectedRewardCount)
                                                 .Property("DiamondCount", &T::DiamondCount)
                                                 .Method("Claim", &T::Claim)
                                                 .Method("OpenShop", &T::OpenShop);
  return table;
}

std::vector<IslandLevelRewardTuple*> IslandLevelRewardsPopup::Rewards() const {
  std::vector<IslandLevelRewardTuple*> tuples;
  tuples.reserve(rewards_.size());
  // These pointers are borrowed from rewards_ and end when OnBeforeAppear clears it.
  for (const auto& tuple : rewards_) tuples.push_back(tuple.get());
  return tuples;
}

void IslandLevelRewardsPopup::OnBeforeAppear() {
  // The selection refers to rewards_ by index, so both are emptied together.
  selectedRewards.clear();
  rewards_.clear();
  const std::vector<std::string> none;
  const auto& free = properties ? properties->freeRewards : none;
  const auto& paid = properties ? properties->paidRewards : none;
  const std::string worldId = properties ? properties->collectImmediatelyWorldId.value_or("") : "";
  // Counts both kinds: 2 free and 3 paid rewards give 5.
  totalRewardCount_ = static_cast<int32_t>(free.size() + paid.size());
  for (const std::string& id : free) {
    // The index is the tuple's position in rewards_, which TupleAt relies on. With 2 free and 3
    // paid rewards, the free ones get 0 and 1 and the paid ones 2 to 4.
    const auto index = static_cast<int32_t>(rewards_.size());
    rewards_.push_back(std::make_unique<IslandLevelRewardTuple>(index, id, true, false, worldId));
    // Free rewards are selected from the start and cannot be unselected, so Claim includes them
    // without any action by the player.
    selectedRewards.push_back(index);
  }
  for (const std::string& id : paid) {
    const auto index = static_cast<int32_t>(rewards_.size());
    rewards_.push_back(std::make_unique<IslandLevelRewardTuple>(index, id, false, true, worldId));
  }
  OnPropertyChanged("Rewards");
  OnPropertyChanged("TotalRewardCount");
  // Needs the finished selection and tuples, since it subtracts the cost of what is selected.
  UpdateDiamondCount();
  OnPropertyChanged("SelectedRewardCount");
  // Drops a subscription left from an earlier showing, so this popup is not registered as listener
  // twice.
  StopListening();
  MetaEntity* diamond = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), kDiamond);
  if (diamond != nullptr) {
    diamond->AddCurrencyListener(this);
    diamond_ = entities::EntityHandle<MetaEntity>(diamond);
  }
}

void IslandLevelRewardsPopup::OnBeforeDisappear() { StopListening(); }

void IslandLevelRewardsPopup::StopListening() {
  // The entity may be gone by now, or have no listeners left; in both cases there is nothing to
  // remove.
  if (MetaEntity* diamond = diamond_.Get())
    if (diamond->hasCurrencyListener()) diamond->RemoveCurrencyListener(this);
  diamond_.Reset();
}

// The balance can change while the popup is open, for instance after a purchase in the shop, so
// the displayed remainder is worked out again.
void IslandLevelRewardsPopup::OnCurrency(MetaEntity*, double) { UpdateDiamondCount(); }

const IslandLevelRewardTuple* IslandLevelRewardsPopup::TupleAt(int32_t index) const {
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // one.
  return index >= 0 && static_cast<size_t>(index) < rewards_.size() ? rewards_[static_cast<size_t>(index)].get()
                                                                    : nullptr;
}

double IslandLevelRewardsPopup::GetCurrentDiamondWithSelectedRewards() const {
  // Starts from the real balance and takes off the selected paid rewards without spending
  // anything: 100 diamonds with a reward of 30 selected gives 70.
  double left = CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), kDiamond);
  for (int32_t index : selectedRewards) {
    const IslandLevelRewardTuple* tuple = TupleAt(index);
    // Free rewards stay in the selection but cost nothing, even if their config names a cost.
    if (tuple == nullptr || tuple->isFree) continue;
    if (ConfigEntity* config = ConfigManager::GetConfig(tuple->rewardId); config && config->hasLevelRewards())
      left -= config->levelRewards().cost;
  }
  return left;
}

bool IslandLevelRewardsPopup::CanAffordReward(int32_t index) const {
  const IslandLevelRewardTuple* tuple = TupleAt(index);
  if (tuple == nullptr) return false;
  if (tuple->isFree) return true;
  ConfigEntity* config = ConfigManager::GetConfig(tuple->rewardId);
  if (config == nullptr || !config->hasLevelRewards()) return false;
  // Compared with what the current selection leaves over, not with the full balance: of 100
  // diamonds with 80 already selected, a further reward of 50 is refused. The reward asked about
  // must not be selected yet, or its cost would count twice.
  return config->levelRewards().cost < GetCurrentDiamondWithSelectedRewards();
}

void IslandLevelRewardsPopup::ToggleReward(IslandLevelRewardViewModel* row) {
  if (row == nullptr) return;
  const int32_t index = row->Index();
  auto selected = std::find(selectedRewards.begin(), selectedRewards.end(), index);
  if (selected != selectedRewards.end()) {
    // A selected row that may not be unselected stays as it is.
    if (row->CanUnselect()) {
      selectedRewards.erase(selected);
      row->SetSelected(false);
    }
  } else if (CanAffordReward(index)) {
    // Reached only if the reward is affordable; otherwise neither the list nor the row changes.
    selectedRewards.push_back(index);
    row->SetSelected(true);
  }
  OnPropertyChanged("SelectedRewardCount");
  // Selecting or unselecting a paid reward changes the remaining diamonds, so the displayed figure
  // follows each toggle.
  UpdateDiamondCount();
}

std::vector<IslandLevelRewardViewModel*> IslandLevelRewardsPopup::Rows() const {
  std::vector<IslandLevelRewardViewModel*> rows;
  // Rows belong to the list's object and are looked up at each call; without a list the result is
  // empty.
  if (ListController* list = rewardList.get()) list->gameObject()->GetComponentsInChildren(rows, true);
  return rows;
}

void IslandLevelRewardsPopup::Claim() {
  std::vector<std::string> free;
  std::vector<std::string> paid;
  for (int32_t index : selectedRewards)
    if (const IslandLevelRewardTuple* tuple = TupleAt(index)) (tuple->isFree ? free : paid).push_back(tuple->rewardId);
  // Watched extras go along selected or not; the claim grants one only with its reward.
  std::vector<std::string> extras;
  for (IslandLevelRewardViewModel* row : Rows())
    if (row->ExtraUnlocked()) extras.push_back(row->RewardId());
  const std::string worldId = properties ? properties->collectImmediatelyWorldId.value_or("") : "";
  // The component carries everything the claim needs, so it does not depend on the popup staying
  // open.
  Contexts::sharedInstance().game().CreateEntity()->AddClaimLevelRewards(free, paid, extras, worldId);
  Close();
}

void IslandLevelRewardsPopup::OpenShop() { UIViews::Popup::Shop.Show(); }

void IslandLevelRewardsPopup::UpdateDiamondCount() {
  // Shows the balance left after the selected rewards, with at most two decimals, and not the
  // balance the player holds.
  diamondCount_ = NumberExtensions::FormatNumber(GetCurrentDiamondWithSelectedRewards(), "0.##");
  OnPropertyChanged("DiamondCount");
}
