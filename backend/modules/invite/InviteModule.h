#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "backend/core/AbstractBackendModule.h"
#include "backend/core/FailureReason.h"
#include "backend/modules/invite/InviteRequests.h"
#include "framework/utils/Event.h"
#include "services/backend_base/InviteRecords.h"

namespace backend::invite {

using backend_base::CreateInviteAcknowledgementFailReason;
using backend_base::CreateInviteClaimFailReason;
using backend_base::GetLastInviteClaimFailReason;
using backend_base::InviteAcknowledgementCount;
using backend_base::InviteAcknowledgementInfo;
using backend_base::InviteAcknowledgementList;
using backend_base::InviteClaim;
using backend_base::InviteClaimList;

// Installs through another player's invite, their counts and the claims
// over them. The two acknowledgement operations answer through the module's
// events, queued on the main thread; the others call their callbacks on the
// thread that completed the call. No state of its own.
class InviteModule final : public AbstractBackendModule {
 public:
  static constexpr const char* ModuleId = "invite";
  std::string GetModuleId() override { return ModuleId; }

  Event<InviteAcknowledgementInfo> OnInviteAcknowledgementCreated;
  Event<InviteAcknowledgementInfo> OnInviteAcknowledgementRead;
  Event<CreateInviteAcknowledgementFailReason, std::string> OnInviteAcknowledgementCreateFailed;
  Event<> OnInviteAcknowledgementReadFailed;

  using Done = std::function<void()>;
  using Failed = std::function<void()>;

  async::Task<void> CreateInviteAcknowledgement(std::string referencedUserId, std::string installedDeviceId,
                                                std::string installedVelkId, bool isSilent = true);
  async::Task<void> ReadInviteAcknowledgement(std::string installedDeviceId, bool isSilent = true);
  // Absent claim data goes out as an empty object.
  async::Task<void> CreateInviteClaim(int64_t totalInviteAcknowledgementCount,
                                      std::function<void(InviteClaim)> handleOnSuccess = {},
                                      std::function<void(CreateInviteClaimFailReason)> handleOnFailure = {},
                                      std::optional<std::map<std::string, Json>> claimData = std::nullopt,
                                      bool isSilent = true);
  async::Task<void> GetInviteAcknowledgementCount(std::function<void(InviteAcknowledgementCount)> handleOnSuccess = {},
                                                  Failed handleOnFailure = {}, bool isSilent = true);
  async::Task<void> GetLastInviteClaim(std::function<void(InviteClaim)> handleOnSuccess = {},
                                       std::function<void(GetLastInviteClaimFailReason)> handleOnFailure = {},
                                       bool isSilent = true);
  async::Task<void> ListInviteAcknowledgements(std::function<void(InviteAcknowledgementList)> handleOnSuccess = {},
                                               Failed handleOnFailure = {}, int32_t limit = 100,
                                               std::optional<std::string> cursor = std::nullopt, bool isSilent = true);
  async::Task<void> ListInviteClaims(std::function<void(InviteClaimList)> handleOnSuccess = {},
                                     Failed handleOnFailure = {}, int32_t limit = 100,
                                     std::optional<std::string> cursor = std::nullopt, bool isSilent = true);
  // Served only to tests.
  async::Task<void> ResetInviteClaims(Done handleOnSuccess = {}, Failed handleOnFailure = {}, bool isSilent = true);
  async::Task<void> ResetInviteAcknowledgements(Done handleOnSuccess = {}, Failed handleOnFailure = {},
                                                bool isSilent = true);
};

}  // namespace backend::invite
