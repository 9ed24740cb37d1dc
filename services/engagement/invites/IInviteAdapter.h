#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/backend_base/InviteRecords.h"
#include "services/engagement/invites/InviteTypes.h"

class IInviteService;

// Where invite records are kept. Every callback runs on the main thread.
class IInviteAdapter {
 public:
  using Done = std::function<void()>;
  template <class... Args>
  using Callback = std::function<void(Args...)>;

  virtual ~IInviteAdapter() = default;

  virtual void Initialize(IInviteService* service) = 0;
  virtual void Destroy() = 0;
  // The signed-in player's database id; empty before sign-in.
  virtual std::string GetProviderId() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void CreateInviteAcknowledgement(const std::string& referrerProviderId, const std::string& installedDeviceId,
                                           const std::string& installedUserId,
                                           const std::string& installedProviderId) = 0;
  virtual void AlreadyInstalledInvite(const std::string& referrerProviderId) = 0;
  virtual void CreateInviteClaim(int64_t inviteCount, Callback<const backend_base::InviteClaim&> onSuccess,
                                 Callback<CreateInviteClaimFailReason> onFailure) = 0;
  virtual void GetInviteAcknowledgementCount(Callback<const backend_base::InviteAcknowledgementCount&> onSuccess,
                                             Done onFailure) = 0;
  virtual void GetInviteClaims(Callback<const std::vector<backend_base::InviteClaim>&> onSuccess,
                               Callback<GetInviteClaimsFailReason> onFailure) = 0;
  virtual void GetLastInviteClaim(Callback<const backend_base::InviteClaim&> onSuccess,
                                  Callback<GetLastInviteClaimFailReason> onFailure) = 0;
  virtual void RemoveInviteAcknowledgements(Done onSuccess, Done onFailure) = 0;
  virtual void RemoveInviteClaims(Done onSuccess, Done onFailure) = 0;
};
