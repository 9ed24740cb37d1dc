#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/engagement/invites/InviteTypes.h"
#include "ui/binding/ViewModelBase.h"
#include "ui/rewards/RewardViewModel.h"

class AbstractVelkScriptFunction;

// The state names the entries' state binders compare.
const engine::EnumInfo& InviteRewardStateNames();

// One entry of the invite track, for its invite count: whether it pays, its
// state and a preview of the alternative it would grant, drawn again at
// each update; the claim button grants that same alternative.
class InviteRewardViewModel final : public ViewModelBase {
  ENGINE_REFLECT(InviteRewardViewModel)
  using Functions = std::vector<std::shared_ptr<AbstractVelkScriptFunction>>;
  ~InviteRewardViewModel() override;

  // With the invite count as an int; anything else changes nothing.
  void Initialize(const BindingValue& arg) override;
  void Destroy() override {}

  int32_t InviteCount() const { return inviteCount; }
  bool HasReward() const { return hasReward_; }
  InviteRewardState State() const { return state_; }
  std::vector<RewardValue*> Rewards() const { return rewardValues_.Values(); }

  void UpdateStatus();
  void ClaimRewards();

  static constexpr const char* RewardSource = "invite_reward";

 private:
  int32_t inviteCount = 0;
  bool hasReward_ = false;
  InviteRewardState state_ = InviteRewardState::NON_CLAIMABLE;
  RewardValues rewardValues_;
  Functions rewards;
  int32_t seed_ = 0;
  // Claim answers after the entry is gone still grant, but touch nothing of it.
  std::shared_ptr<InviteRewardViewModel*> self_;
};
