#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "generated/GameEntity.h"
#include "generated/game/events/plinko/plinko.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

// One reward stage of the plinko session: the score it needs, what it pays
// (the session's seeded draw, previewed) and whether the total reached it.
// Initialised with the stage index.
class PlinkoRewardStageViewModel final : public ViewModelBase, public IAnyPlinkoScoreListener {
  ENGINE_REFLECT(PlinkoRewardStageViewModel)
  using Reward = std::pair<std::string, std::shared_ptr<RewardViewModel_RewardData>>;
  using ViewModelBase::Initialize;
  void Initialize(const BindingValue& arg) override;
  void Destroy() override;

  const std::string& RequiredScore() const { return requiredScore_; }
  int32_t Index() const { return index_; }
  const std::vector<Reward>& Rewards() const { return rewards_; }
  // The same rewards as the cells of the stage's reward list.
  std::vector<RewardValue*> RewardCells() const { return rewardCells_.Values(); }
  bool IsPassed() const { return isPassed_; }
  bool IsFirstStage() const { return index_ == 0; }

  void OnAnyPlinkoScore(GameEntity* entity, double total, double current) override;

 private:
  void RefreshPassed(double total);

  entities::EntityHandle<GameEntity> listener_;
  std::string requiredScore_;
  int32_t index_ = 0;
  int32_t requiredPoints_ = 0;
  std::vector<Reward> rewards_;
  RewardValues rewardCells_;
  bool isPassed_ = false;
};
