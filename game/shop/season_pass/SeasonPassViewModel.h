#pragma once

#include <cstdint>
#include <string>

#include "framework/utils/DateTime.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/shop/funds/funds.ecs.h"
#include "generated/game/shop/season_pass/season_pass.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"

class MetaEntity;

// The season pass's screen: how far the orders reach toward the next level
// (or the next bonus past the last one), the bonuses earned and claimable,
// whether a level reward waits and how long the season still runs.
class SeasonPassViewModel final : public ViewModelBase,
                                  public IOrderFundListener,
                                  public ILevelListener,
                                  public IAnySeasonPassListener,
                                  public IFundListener {
  ENGINE_REFLECT(SeasonPassViewModel)
  ~SeasonPassViewModel() override;

  // Takes the running season pass; without one it shows nothing.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;
  void Update() override;
  void ClaimBonus();

  const std::string& RemainingTime() const { return remainingTime_; }
  int32_t CurrentProgression() const { return currentProgression_; }
  int32_t MaxProgression() const { return maxProgression_; }
  bool BonusActive() const { return bonusActive_; }
  int32_t BonusCount() const { return bonusCount_; }
  int32_t BonusMaxCount() const { return bonusMaxCount_; }
  bool CompletedBonus() const { return completedBonus_; }
  bool CanClaimBonus() const { return canClaimBonus_; }
  bool HasReward() const { return hasReward_; }

  void OnOrderFund(MetaEntity*, int32_t) override { UpdateProgression(); }
  void OnLevel(MetaEntity*, int32_t) override { UpdateMaximum(); }
  void OnAnySeasonPass(MetaEntity* entity, DateTime, int32_t, int32_t) override;
  void OnFund(MetaEntity*, const OrderedMap<int32_t, std::vector<int32_t>>&, const std::vector<int32_t>&) override;

 protected:
  void OnDestroy() override { Destroy(); }

 private:
  void UpdateProgression();
  void UpdateMaximum();
  void UpdateBonus();
  void UpdateStatus();
  void UpdateTime();

  entities::EntityHandle<MetaEntity> seasonPass_;
  DateTime lastDate_;
  std::string remainingTime_;
  int32_t currentProgression_ = 0;
  int32_t maxProgression_ = 0;
  bool bonusActive_ = false;
  int32_t bonusCount_ = 0;
  int32_t bonusMaxCount_ = 0;
  bool completedBonus_ = false;
  bool canClaimBonus_ = false;
  bool hasReward_ = false;
};
