#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/AbstractBackendModule.h"
#include "backend/core/JsonModel.h"

namespace backend::daily_rewards {

// One claimed reward; the claim time stays the server's text and the
// rewards are kept exactly as sent.
struct DailyReward {
  std::optional<std::string> ClaimTime;
  std::map<std::string, Json> Rewards;
  static constexpr auto kFields =
      std::make_tuple(Field(&DailyReward::ClaimTime, "claim_time"), Field(&DailyReward::Rewards, "rewards"));
};

struct DailyRewardHistory {
  // None when the server sent no list; empty when it sent [].
  std::optional<std::vector<DailyReward>> DailyRewards;
  int32_t LastConsecutiveClaimCount = 0;
  static constexpr auto kFields =
      std::make_tuple(Field(&DailyRewardHistory::DailyRewards, "daily_rewards"),
                      Field(&DailyRewardHistory::LastConsecutiveClaimCount, "last_consecutive_claim_count"));
};

// The server's daily reward: it decides eligibility, streak and rewards;
// this module relays them. A server error is logged as the server's
// exception and fails the task with the client's error.
class DailyRewardsModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "daily_reward";
  std::string GetModuleId() override { return ModuleId; }

  async::Task<bool> CanClaimDailyReward();
  async::Task<DailyReward> ClaimDailyReward();
  async::Task<DailyReward> GetLastDailyReward();
  async::Task<DailyRewardHistory> GetDailyRewardHistory();
};

}  // namespace backend::daily_rewards
