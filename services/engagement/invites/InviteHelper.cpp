#include "services/engagement/invites/InviteHelper.h"

#include <algorithm>
#include <cstdint>

#include "ecs/Contexts.h"
#include "generated/ConfigContext.h"
#include "generated/services/engagement/invites/invites.ecs.h"
#include "services/engagement/invites/IInviteService.h"

namespace InviteHelper {

bool HasUnclaimedInviteReward(const IInviteService* invites) {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!invites || !config.hasInviteRewardConfig()) return false;
  const int64_t total = invites->TotalInviteCount();
  for (const auto& [count, rewards] : config.inviteRewardConfig().inviteRewardPoolDict)
    if (count <= total && !invites->IsRewardClaimed(count)) return true;
  return false;
}

int32_t LargestRewardedCount() {
  ConfigContext& config = Contexts::sharedInstance().config();
  if (!config.hasInviteRewardConfig()) return 0;
  int32_t largest = 0;
  for (const auto& [count, rewards] : config.inviteRewardConfig().inviteRewardPoolDict)
    largest = std::max(largest, count);
  return largest;
}

}  // namespace InviteHelper
