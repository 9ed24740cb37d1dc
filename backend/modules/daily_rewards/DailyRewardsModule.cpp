/*
 * Relays the four daily reward procedures to the server through RpcExchange, differing in the
 * procedure, the result type and the log text. They take no arguments, so std::nullopt stands
 * where other modules pass a request record. No result is kept between calls, so a claim does not
 * update an earlier answer.
 */
#include "backend/modules/daily_rewards/DailyRewardsModule.h"

#include "backend/core/RpcExchange.h"

namespace backend::daily_rewards {
namespace {

// Uses LoggedError, unlike the clan module's ParsedError, and leaves the options' remaining
// settings at their defaults.
ExchangeOptions Logged(const char* logText) { return {ApiErrorVariant::LoggedError, logText}; }

}  // namespace

async::Task<bool> DailyRewardsModule::CanClaimDailyReward() {
  return RpcExchange<bool>(Client, GetSession(), RpcId::CanClaimDailyReward(), std::nullopt,
                           Logged("Couldn't check if user can claim daily reward. {0}"));
}

async::Task<DailyReward> DailyRewardsModule::ClaimDailyReward() {
  return RpcExchange<DailyReward>(Client, GetSession(), RpcId::ClaimDailyReward(), std::nullopt,
                                  Logged("Couldn't claim daily reward. {0}"));
}

async::Task<DailyReward> DailyRewardsModule::GetLastDailyReward() {
  return RpcExchange<DailyReward>(Client, GetSession(), RpcId::GetLastDailyReward(), std::nullopt,
                                  Logged("Couldn't get last daily reward. {0}"));
}

async::Task<DailyRewardHistory> DailyRewardsModule::GetDailyRewardHistory() {
  return RpcExchange<DailyRewardHistory>(Client, GetSession(), RpcId::GetDailyRewardHistory(), std::nullopt,
                                         Logged("Couldn't get daily reward history. {0}"));
}

}  // namespace backend::daily_rewards
