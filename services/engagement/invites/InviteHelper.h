#pragma once

#include <cstdint>
#include <string>

class IInviteService;

namespace InviteHelper {

// The game's invite service; null before the game services exist.
IInviteService* Service();

// Some invite count of the reward pool is reached and not yet claimed.
// Without the service or the reward configuration nothing is.
bool HasUnclaimedInviteReward(const IInviteService* invites);
// The largest invite count the reward pool rewards; 0 without one.
int32_t LargestRewardedCount();

// The developer console's commands; each does nothing without the service.
void OpenInvitePopup();
// Logs the link, the store link or the failure.
void GenerateLink();
// An acknowledgement with made-up ids under the signed-in player.
void FakeInviteInstall();
void TestInvite(int64_t totalCount, int64_t lastClaimedCount);
void ResetInviteClaims();
void ResetInviteAcknowledgements();
// Claims first, then acknowledgements.
void ResetAll();

}  // namespace InviteHelper
