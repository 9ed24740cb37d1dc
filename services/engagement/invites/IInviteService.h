#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/services/IService.h"
#include "framework/utils/Event.h"
#include "services/backend_base/InviteRecords.h"
#include "services/engagement/invites/InviteTypes.h"

// Invites between players.
class IInviteService : public virtual IService {
 public:
  using ClaimSuccess = std::function<void(const backend_base::InviteClaim&)>;
  using ClaimFailure = std::function<void(CreateInviteClaimFailReason)>;
  using LinkCallback = std::function<void(const std::string&)>;
  using LinkFailure = std::function<void(GenerateLinkFailReason, const std::string&)>;

  // How many players joined through this player's invites; 0 until the
  // records were read.
  virtual int64_t TotalInviteCount() const { return 0; }
  // Whether the reward of the invite count was claimed.
  virtual bool IsRewardClaimed(int32_t /*inviteCount*/) const { return false; }
  virtual std::vector<int64_t> ClaimedInviteCounts() const { return {}; }
  virtual int64_t LastClaimedInviteCount() const { return 0; }
  // Sets the count and raises OnInviteInstallReceived.
  virtual void SetTotalInviteCount(int64_t /*count*/) {}
  // Claims the reward of the invite count; a count above TotalInviteCount
  // fails with Unknown before any request.
  virtual void ClaimInviteReward(int64_t /*inviteCount*/, ClaimSuccess /*onSuccess*/, ClaimFailure onFailure) {
    if (onFailure) onFailure(CreateInviteClaimFailReason::Unknown);
  }

  // Asks the adapter for the counts again; without force only when the last
  // refresh is old enough.
  virtual void RefreshInviteInfo(bool /*force*/) {}
  // The adapter knows the signed-in player's records.
  virtual void OnProviderReady() {}
  // Asks for an invite link carrying this player's ids; one of the callbacks
  // answers. Without a service behind it, there is no id to share.
  virtual void GenerateAndShareLink(LinkCallback /*onLinkGenerated*/, LinkCallback /*onStoreLinkGenerated*/,
                                    LinkFailure onLinkGeneratedFailure) {
    if (onLinkGeneratedFailure)
      onLinkGeneratedFailure(GenerateLinkFailReason::ProviderIdNotFound, "ProviderId is null");
  }

  // A reward was claimed; an invited player installed the game.
  Event<> OnClaimRewardUpdated;
  Event<> OnInviteInstallReceived;
};
