#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generated/game/core/player_level/player_level.ecs.h"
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
  std::vector<FundCellItem*> Levels() const { return Items(levels_); }
  std::vector<FundCellItem*> Stages() const { return Items(stages_); }

  void OnFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&, const std::vector<int32_t>&) override;
  void OnLevel(MetaEntity*, int32_t) override { UpdateLevel(); }

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  static std::vector<FundCellItem*> Items(const std::vector<std::unique_ptr<FundCellItem>>& items);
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

// One reward cell: locked, claimable or claimed, and what it pays. The claim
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
