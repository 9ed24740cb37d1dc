#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

class MetaEntity;

// One cell or marker of a fund's grid as a list item: the fund and the level
// and stage it stands for (-1 where it stands for no stage).
class FundCellItem final : public engine::Object {
 public:
  FundCellItem(entities::EntityHandle<MetaEntity> fundEntity, int32_t cellLevel, int32_t cellStage)
      : fund(std::move(fundEntity)), level(cellLevel), stage(cellStage) {}
  entities::EntityHandle<MetaEntity> fund;
  int32_t level;
  int32_t stage;

  static std::vector<FundCellItem*> Items(const std::vector<std::unique_ptr<FundCellItem>>& items);
};

// A whole fund: its name, how far its level reached along the levels, and
// the level markers and stage rows its grid shows.
class FundViewModel final : public ViewModelBase, public IFundListener, public ILevelListener {
  ENGINE_REFLECT(FundViewModel)
  std::string id;
  ~FundViewModel() override;

  // With the fund id as text, else the `id` field; an empty id shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  MetaEntity* Entity() const { return entity_.Get(); }
  const std::string& Name() const { return name_; }
  float Progression() const { return progression_; }
  bool IsStartLevel() const { return currentLevel_ == 0; }
  int32_t CurrentLevel() const { return currentLevel_; }
  int32_t MaxLevel() const { return maxLevel_; }
  bool HasUnclaimedReward() const { return hasUnclaimedReward_; }
  std::vector<FundCellItem*> Levels() const { return FundCellItem::Items(levels_); }
  std::vector<FundCellItem*> Stages() const { return FundCellItem::Items(stages_); }

  void OnFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&, const std::vector<int32_t>&) override;
  void OnLevel(MetaEntity*, int32_t) override { UpdateLevel(); }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void UpdateLevel();

  entities::EntityHandle<MetaEntity> entity_;
  std::string name_;
  float progression_ = 0;
  int32_t currentLevel_ = 0;
  int32_t maxLevel_ = 0;
  bool hasUnclaimedReward_ = false;
  std::vector<std::unique_ptr<FundCellItem>> levels_;
  std::vector<std::unique_ptr<FundCellItem>> stages_;
};

// One level marker of a fund's grid: its number, whether the fund's level
// has reached it, and its cell of each stage (for tracks laid out by level).
class FundLevelViewModel final : public ViewModelBase, public ILevelListener {
  ENGINE_REFLECT(FundLevelViewModel)
  ~FundLevelViewModel() override;

  // With a level item of the fund's "Levels"; anything else shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(MetaEntity* fund, int32_t level);
  void Destroy() override;

  int32_t Level() const { return level_; }
  bool IsStartLevel() const { return level_ == 0; }
  bool IsPassed() const { return isPassed_; }
  std::vector<FundCellItem*> Rewards() const { return FundCellItem::Items(rewards_); }

  void OnLevel(MetaEntity*, int32_t) override { UpdatePassed(); }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void UpdatePassed();

  entities::EntityHandle<MetaEntity> fund_;
  int32_t level_ = 0;
  bool isPassed_ = false;
  std::vector<std::unique_ptr<FundCellItem>> rewards_;
};

// One stage row of a fund's grid: its cells in the configured level order,
// whether it is open, and the store product that opens it (empty for a free
// stage).
class FundStageViewModel final : public ViewModelBase, public IFundListener {
  ENGINE_REFLECT(FundStageViewModel)
  int32_t stageIndex = 0;
  ~FundStageViewModel() override;

  // With a stage item of the fund's "Stages"; anything else shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(MetaEntity* fund, int32_t stage);
  void Destroy() override;

  bool IsUnlocked() const { return isUnlocked_; }
  std::vector<FundCellItem*> Rewards() const { return FundCellItem::Items(rewards_); }
  const std::string& IAPId() const { return iapId_; }
  // The shop product sold under "IAPId", for the row's buy button.
  const std::string& ProductId() const { return productId_; }
  // Locked and sold by a store product; a free stage is never for sale.
  bool IsForSale() const { return isForSale_; }

  void OnFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&, const std::vector<int32_t>&) override {
    UpdateUnlocked();
  }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void UpdateUnlocked();

  entities::EntityHandle<MetaEntity> fund_;
  int32_t stage_ = 0;
  bool isUnlocked_ = false;
  bool isForSale_ = false;
  std::vector<std::unique_ptr<FundCellItem>> rewards_;
  std::string iapId_;
  std::string productId_;
};

// One reward cell: locked (level not reached or stage not bought),
// claimable or claimed, and what it pays. The claim
// asks the fund's claim system, once.
class FundRewardViewModel final : public ViewModelBase, public IFundListener, public ILevelListener {
  ENGINE_REFLECT(FundRewardViewModel)
  enum class Status : int32_t { Locked = 0, Claimable = 1, Claimed = 2 };
  ~FundRewardViewModel() override;

  // With a cell item of a stage row; anything else shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Initialize(MetaEntity* fund, int32_t level, int32_t stage);
  void Destroy() override;
  void Claim();

  Status CurrentStatus() const { return status_; }
  RewardValue* RewardData() const { return reward_.get(); }

  void OnFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&, const std::vector<int32_t>&) override {
    UpdateStatus();
  }
  void OnLevel(MetaEntity*, int32_t) override { UpdateStatus(); }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void UpdateStatus();

  entities::EntityHandle<MetaEntity> fund_;
  int32_t level_ = 0;
  int32_t stage_ = 0;
  Status status_ = Status::Locked;
  std::unique_ptr<RewardValue> reward_;
};

const engine::EnumInfo& FundRewardStatusNames();
