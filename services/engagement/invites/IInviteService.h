#pragma once

#include <cstdint>

#include "framework/services/IService.h"
#include "framework/utils/Event.h"

// Invites between players.
class IInviteService : public virtual IService {
 public:
  // How many players joined through this player's invites. The invite
  // records come with the cloud stand-ins; until then nobody has joined.
  virtual int64_t TotalInviteCount() const { return 0; }
  // The invite counts whose rewards were claimed; none until then.
  virtual bool IsRewardClaimed(int32_t /*inviteCount*/) const { return false; }

  // A reward was claimed; an invited player installed the game.
  Event<> OnClaimRewardUpdated;
  Event<> OnInviteInstallReceived;
};
