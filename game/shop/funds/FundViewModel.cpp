/*
 * Presents a fund to the UI as a whole, as rows by level, as columns by stage and as single cells.
 * FundViewModel builds lists of FundCellItem, each carrying the fund handle with a level or a
 * stage and -1 for the other; the row and column view models take such an item as their argument
 * and build items with both set for the cells. Binding drops the old listeners before adding new
 * ones. Nothing is granted here: a claim only puts a request on the fund, which
 * ClaimFundRewardSystem answers, announcing the fund to its listeners.
 */
#include "game/shop/funds/FundViewModel.h"

#include <algorithm>

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "game/shop/funds/FundExtensions.h"
#include "game/shop/store/StorePrices.h"
#include "generated/ConfigContext.h"
#include "generated/ConfigEntity.h"
#include "generated/ConfigMatcher.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/shop/shop/shop.ecs.h"
#include "platform/entities/Group.h"

const engine::EnumInfo& FundRewardStatusNames() {
  // CurrentStatus is published through these names, so the numbers have to match the values of
  // Status.
  static const engine::EnumInfo info{"FundRewardViewModel.Status", {{"Locked", 0}, {"Claimable", 1}, {"Claimed", 2}}};
  return info;
}

const engine::FieldTable<FundViewModel>& FundViewModel::Fields() {
  using T = FundViewModel;
  // Built on the first call and shared by all instances. The property names are the ones passed to
  // OnPropertyChanged, so a rename has to be made in both places.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("id", &T::id)
                                                 .Property<const std::string&>("Name", &T::Name)
                                                 .Property("Progression", &T::Progression)
                                                 .Property("IsStartLevel", &T::IsStartLevel)
                                                 .Property("CurrentLevel", &T::CurrentLevel)
                                                 .Property("MaxLevel", &T::MaxLevel)
                                                 .Property("HasUnclaimedReward", &T::HasUnclaimedReward)
                                                 .Property("Levels", &T::Levels)
                                                 .Property("Stages", &T::Stages);
  return table;
}

// The fund was given pointers to this object as a listener, so they must be withdrawn before it
// goes.
FundViewModel::~FundViewModel() { Destroy(); }

std::vector<FundCellItem*> FundCellItem::Items(const std::vector<std::unique_ptr<FundCellItem>>& items) {
  // The returned pointers are borrowed: they last only as long as the owning list is not rebuilt.
  std::vector<FundCellItem*> out;
  out.reserve(items.size());
  for (const auto& item : items) out.push_back(item.get());
  return out;
}

void FundViewModel::Initialize(const BindingValue& arg) {
  const std::string* text = arg.get<std::string>();
  // A string argument overrides the `id` field. An empty result returns before Destroy, so an
  // earlier binding stays in place.
  const std::string fundId = text != nullptr ? *text : id;
  if (fundId.empty()) return;
  Destroy();
  MetaEntity* fund = ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().meta(), fundId);
  const ConfigEntity* config = fund != nullptr ? FundExtensions::FundConfig(*fund) : nullptr;
  if (config == nullptr) return;
  entity_ = entities::EntityHandle<MetaEntity>(fund);
  // The casts select the listener interface; Destroy uses the same ones so that the pointer it
  // removes equals the one added.
  fund->AddLevelListener(static_cast<ILevelListener*>(this));
  fund->AddFundListener(static_cast<IFundListener*>(this));
  maxLevel_ = 0;
  levels_.clear();
  for (const auto& [level, scripts] : config->fundConfig().levelData) {
    levels_.push_back(std::make_unique<FundCellItem>(entity_, level, -1));
    maxLevel_ = std::max(maxLevel_, level);
  }
  // UpdateLevel stops at the first level above the current one, which needs ascending order
  // whatever the configuration's order is.
  std::stable_sort(levels_.begin(), levels_.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
  OnPropertyChanged("MaxLevel");
  OnPropertyChanged("Levels");
  stages_.clear();
  for (size_t stage = 0; stage < config->fundConfig().stageIaps.size(); ++stage)
    stages_.push_back(std::make_unique<FundCellItem>(entity_, -1, static_cast<int32_t>(stage)));
  OnPropertyChanged("Stages");
  name_ = config->hasInfo() ? config->info().name : std::string();
  OnPropertyChanged("Name");
  UpdateLevel();
  // Subscribing reports nothing about the state the fund already has, so the first refresh is made
  // by hand; the arguments can be empty because OnFund reads the fund itself.
  OnFund(fund, {}, {});
}

void FundViewModel::Destroy() {
  if (MetaEntity* fund = entity_.Get()) {
    if (fund->hasLevelListener()) fund->RemoveLevelListener(static_cast<ILevelListener*>(this));
    if (fund->hasFundListener()) fund->RemoveFundListener(static_cast<IFundListener*>(this));
  }
  entity_.Reset();
}

void FundViewModel::UpdateLevel() {
  const MetaEntity* fund = entity_.Get();
  currentLevel_ = fund != nullptr && fund->hasLevel() ? fund->level().value : 0;
  // Full progress is the default, kept when no level lies above the current one or there are no
  // levels at all.
  progression_ = 1.0f;
  for (size_t i = 0; i < levels_.size(); ++i)
    if (levels_[i]->level > currentLevel_) {
      // The share of levels already reached: with levels 1, 2, 5 and 10 and the fund at 3, the
      // first one above is at index 2, giving 2 / 4 = 0.5.
      progression_ = static_cast<float>(i) / static_cast<float>(levels_.size());
      break;
    }
  OnPropertyChanged("CurrentLevel");
  OnPropertyChanged("IsStartLevel");
  OnPropertyChanged("Progression");
}

void FundViewModel::OnFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&, const std::vector<int32_t>&) {
  int32_t stage = 0;
  int32_t level = 0;
  const MetaEntity* fund = entity_.Get();
  // The stage and level found are not needed, only whether there is one. The answer depends on the
  // fund's level too, and the progression systems announce the fund after raising it, which brings
  // that change here.
  hasUnclaimedReward_ = fund != nullptr && FundExtensions::HasUnclaimedReward(*fund, stage, level);
  OnPropertyChanged("HasUnclaimedReward");
}

const engine::FieldTable<FundLevelViewModel>& FundLevelViewModel::Fields() {
  using T = FundLevelViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Property("Level", &T::Level)
                                                 .Property("IsStartLevel", &T::IsStartLevel)
                                                 .Property("IsPassed", &T::IsPassed)
                                                 .Property("Rewards", &T::Rewards);
  return table;
}

FundLevelViewModel::~FundLevelViewModel() { Destroy(); }

void FundLevelViewModel::Initialize(const BindingValue& arg) {
  const auto* item = dynamic_cast<const FundCellItem*>(arg.object());
  if (item != nullptr) Initialize(item->fund.Get(), item->level);
}

void FundLevelViewModel::Initialize(MetaEntity* fund, int32_t level) {
  Destroy();
  if (fund == nullptr) return;
  fund_ = entities::EntityHandle<MetaEntity>(fund);
  level_ = level;
  rewards_.clear();
  // One cell for each configured stage, bought or not, all sharing this level: with 3 stages at
  // level 5 the cells are (5, 0), (5, 1) and (5, 2).
  if (const ConfigEntity* config = FundExtensions::FundConfig(*fund))
    for (size_t stage = 0; stage < config->fundConfig().stageIaps.size(); ++stage)
      rewards_.push_back(std::make_unique<FundCellItem>(fund_, level, static_cast<int32_t>(stage)));
  fund->AddLevelListener(static_cast<ILevelListener*>(this));
  OnPropertyChanged("Level");
  OnPropertyChanged("IsStartLevel");
  OnPropertyChanged("Rewards");
  UpdatePassed();
}

void FundLevelViewModel::Destroy() {
  if (MetaEntity* fund = fund_.Get())
    if (fund->hasLevelListener()) fund->RemoveLevelListener(static_cast<ILevelListener*>(this));
  fund_.Reset();
}

void FundLevelViewModel::UpdatePassed() {
  const MetaEntity* fund = fund_.Get();
  // Reaching the level is enough: at fund level 3 the rows 1 to 3 are passed and row 4 is not.
  isPassed_ = fund != nullptr && fund->hasLevel() && fund->level().value >= level_;
  OnPropertyChanged("IsPassed");
}

const engine::FieldTable<FundStageViewModel>& FundStageViewModel::Fields() {
  using T = FundStageViewModel;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(ViewModelBase::Fields())
                                                 .Field("stageIndex", &T::stageIndex)
                                                 .Property("IsUnlocked", &T::IsUnlocked)
                                                 .Property("Rewards", &T::Rewards)
                                                 .Property<const std::string&>("IAPId", &T::IAPId)
                                                 .Property<const std::string&>("ProductId", &T::ProductId)
                                                 .Property("IsForSale", &T::IsForSale);
  return table;
}

FundStageViewModel::~FundStageViewModel() { Destroy(); }

void FundStageViewModel::Initialize(const BindingValue& arg) {
  const auto* item = dynamic_cast<const FundCellItem*>(arg.object());
  if (item != nullptr) Initialize(item->fund.Get(), item->stage);
}

void FundStageViewModel::Initialize(MetaEntity* fund, int32_t stage) {
  Destroy();
  const ConfigEntity* config = fund != nullptr ? FundExtensions::FundConfig(*fund) : nullptr;
  if (config == nullptr) return;
  fund_ = entities::EntityHandle<MetaEntity>(fund);
  stage_ = stage;
  rewards_.clear();
  for (const auto& [level, scripts] : config->fundConfig().levelData)
    rewards_.push_back(std::make_unique<FundCellItem>(fund_, level, stage));
  OnPropertyChanged("Rewards");
  fund->AddFundListener(static_cast<IFundListener*>(this));
  const std::vector<std::string>& iaps = config->fundConfig().stageIaps;
  // An index outside the list gives an empty id, which is then treated like a free stage: no
  // product is looked up.
  iapId_ = stage >= 0 && static_cast<size_t>(stage) < iaps.size() ? iaps[static_cast<size_t>(stage)] : std::string();
  // A free stage ("" or "-") sells nothing.
  const ConfigEntity* product = iapId_.empty() || iapId_ == "-" ? nullptr : StorePrices::ProductOfStoreId(iapId_);
  // Without a product the id stays empty, and UpdateUnlocked never offers such a stage for sale.
  productId_ = product != nullptr && product->hasUniqueId() ? product->uniqueId().id : std::string();
  OnPropertyChanged("IAPId");
  OnPropertyChanged("ProductId");
  UpdateUnlocked();
}

void FundStageViewModel::Destroy() {
  if (MetaEntity* fund = fund_.Get())
    if (fund->hasFundListener()) fund->RemoveFundListener(static_cast<IFundListener*>(this));
  fund_.Reset();
}

void FundStageViewModel::UpdateUnlocked() {
  const MetaEntity* fund = fund_.Get();
  if (fund == nullptr) return;
  const std::vector<int32_t>& unlocked = fund->fund().unlockedStages;
  isUnlocked_ = std::find(unlocked.begin(), unlocked.end(), stage_) != unlocked.end();
  OnPropertyChanged("IsUnlocked");
  // Announced after the product: the buy button it shows takes the product
  // as soon as it appears.
  isForSale_ = !isUnlocked_ && !productId_.empty();
  OnPropertyChanged("IsForSale");
}

const engine::FieldTable<FundRewardViewModel>& FundRewardViewModel::Fields() {
  using T = FundRewardViewModel;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>()
          .Inherit(ViewModelBase::Fields())
          .Property<Status, Status>("CurrentStatus", &T::CurrentStatus, nullptr, &FundRewardStatusNames())
          .Property("RewardData", &T::RewardData)
          .Method("Claim", &T::Claim);
  return table;
}

FundRewardViewModel::~FundRewardViewModel() { Destroy(); }

void FundRewardViewModel::Initialize(const BindingValue& arg) {
  const auto* item = dynamic_cast<const FundCellItem*>(arg.object());
  if (item != nullptr) Initialize(item->fund.Get(), item->level, item->stage);
}

void FundRewardViewModel::Initialize(MetaEntity* fund, int32_t level, int32_t stage) {
  Destroy();
  const ConfigEntity* config = fund != nullptr ? FundExtensions::FundConfig(*fund) : nullptr;
  if (config == nullptr) return;
  fund_ = entities::EntityHandle<MetaEntity>(fund);
  level_ = level;
  stage_ = stage;
  fund->AddFundListener(static_cast<IFundListener*>(this));
  fund->AddLevelListener(static_cast<ILevelListener*>(this));
  // The cell's script runs in sandbox mode to learn what it would give. Scripts have to honour the
  // flag, as UnlockFundStageVSF does by returning at once, or showing a reward would grant it.
  FunctionData preview;
  preview.isSandbox = true;
  preview.source = FundExtensions::RewardSource(fund->uniqueId().id, level, stage);
  FundExtensions::RunReward(*config, level, stage, preview);
  const RewardHelper::RewardData rewards = RewardHelper::GetRewardData(&preview);
  // A fresh value each time, so a cell without rewards does not keep the one from the previous
  // binding; of several rewards only the first is shown.
  reward_ = std::make_unique<RewardValue>();
  if (!rewards.allRewards.empty()) reward_->reward = rewards.allRewards.front();
  OnPropertyChanged("RewardData");
  UpdateStatus();
}

void FundRewardViewModel::Destroy() {
  if (MetaEntity* fund = fund_.Get()) {
    if (fund->hasFundListener()) fund->RemoveFundListener(static_cast<IFundListener*>(this));
    if (fund->hasLevelListener()) fund->RemoveLevelListener(static_cast<ILevelListener*>(this));
  }
  fund_.Reset();
}

// Claimed is tested first because a claimed cell can also meet the conditions for Claimable. For
// the cell at level 2, stage 1 and a fund at level 3, unlocked stages {0} give Locked, {0, 1} give
// Claimable, and once claimedRewards[2] contains 1 the result is Claimed.
void FundRewardViewModel::UpdateStatus() {
  const MetaEntity* fund = fund_.Get();
  if (fund == nullptr) return;
  const std::vector<int32_t>& unlocked = fund->fund().unlockedStages;
  const bool stageUnlocked = std::find(unlocked.begin(), unlocked.end(), stage_) != unlocked.end();
  // A cell of a stage not bought yet stays locked: the claim system would
  // drop its request.
  if (FundExtensions::IsFundRewardClaimed(*fund, level_, stage_))
    status_ = Status::Claimed;
  else if (stageUnlocked && fund->hasLevel() && fund->level().value >= level_)
    status_ = Status::Claimable;
  else
    status_ = Status::Locked;
  OnPropertyChanged("CurrentStatus");
}

void FundRewardViewModel::Claim() {
  MetaEntity* fund = fund_.Get();
  // A fund carries one request at a time, so a second claim, even of another cell, is ignored
  // until the first is answered.
  if (fund == nullptr || fund->hasClaimFundReward() || status_ != Status::Claimable) return;
  // The stage comes before the level here, the reverse of CanClaim and RunReward; both are
  // integers, so a swap would still compile.
  fund->AddClaimFundReward(stage_, level_);
}
