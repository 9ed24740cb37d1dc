#pragma once

#include <cstdint>

class IInviteService;

namespace InviteHelper {

// Some invite count of the reward pool is reached and not yet claimed.
// Without the service or the reward configuration nothing is.
bool HasUnclaimedInviteReward(const IInviteService* invites);
// The largest invite count the reward pool rewards; 0 without one.
int32_t LargestRewardedCount();

}  // namespace InviteHelper
