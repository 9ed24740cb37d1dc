#include "services/engagement/invites/InviteService.h"

#include <algorithm>
#include <cstdio>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "services/engagement/invites/IInviteAdapter.h"
#include "services/engagement/invites/InviteSettings.h"
#include "services/engagement/time/ITimeService.h"

using backend_base::InviteAcknowledgementCount;
using backend_base::InviteClaim;

InviteService::InviteService(IMonoService* mono, IUserService* user, ICorePersistenceService* persistence,
                             IAnalyticsService* analytics, AppsflyerMono* attributionHost, ITimeService* time,
                             IInviteAdapter* inviteAdapter)
    : monoService(mono),
      userService(user),
      corePersistence(persistence),
      analyticsService(analytics),
      appsflyerMono(attributionHost),
      timeService(time),
      settings(InviteSettings::Instance()),
      adapter(inviteAdapter) {
  if (!settings) Dbg::LogError("Could not find Velk Invite Settings at Resources/VelkInviteSettings");
}

void InviteService::OnInit() {
  claimedInviteCounts.clear();
  if (adapter != nullptr) adapter->Initialize(this);
  if (monoService != nullptr) {
    monoService->AddPauseListener(IMonoService::BoolAction(this, &InviteService::OnPause));
    listening = true;
  }
  Status = ServiceStatus::INITIALIZED;
}

void InviteService::OnDestroy() {
  if (adapter != nullptr) adapter->Destroy();
  if (listening) monoService->RemovePauseListener(IMonoService::BoolAction(this, &InviteService::OnPause));
  listening = false;
  Status = ServiceStatus::DESTROYED;
}

bool InviteService::IsRewardClaimed(int32_t inviteCount) const {
  return std::find(claimedInviteCounts.begin(), claimedInviteCounts.end(), inviteCount) != claimedInviteCounts.end();
}

void InviteService::SetTotalInviteCount(int64_t count) {
  totalInviteCount = count;
  OnInviteInstallReceived.Raise();
}

void InviteService::OnPause(bool isPaused) {
  if (!isPaused && adapter != nullptr && adapter->IsInitialized()) RefreshInviteInfo(false);
}

void InviteService::RefreshInviteInfo(bool force) {
  const DateTime now = timeService->UtcNow();
  const double elapsed = now.SecondsSince(lastRefreshTime);
  char line[96];
  if (!force && elapsed < RefreshInterval) {
    std::snprintf(line, sizeof line, "RefreshInviteInfo: No need to refresh. TimeDiff: %g.", elapsed);
    Dbg::Log(std::string(line), LogColor);
    return;
  }
  std::snprintf(line, sizeof line, "RefreshInviteInfo: Force: %s. TimeDiff: %g.", force ? "True" : "False", elapsed);
  Dbg::Log(std::string(line), LogColor);
  lastRefreshTime = now;
  GetInviteAcknowledgementCount();
  GetInviteClaims();
  GetLastInviteClaim();
}

void InviteService::GetInviteAcknowledgementCount() {
  adapter->GetInviteAcknowledgementCount(
      [this](const InviteAcknowledgementCount& count) { SetTotalInviteCount(count.TotalCount); },
      [] { Dbg::LogError("GetInviteAcknowledgementCount Failed"); });
}

void InviteService::GetInviteClaims() {
  adapter->GetInviteClaims(
      [this](const std::vector<InviteClaim>& claims) {
        claimedInviteCounts.clear();
        for (const InviteClaim& claim : claims) claimedInviteCounts.push_back(claim.InviteAcknowledgementCount);
      },
      [this](GetInviteClaimsFailReason reason) {
        if (reason == GetInviteClaimsFailReason::NotFound) {
          claimedInviteCounts.clear();
        } else {
          Dbg::LogError("GetInviteClaims Failed");
        }
      });
}

void InviteService::GetLastInviteClaim() {
  adapter->GetLastInviteClaim(
      [this](const InviteClaim& claim) { lastClaimedInviteCount = claim.InviteAcknowledgementCount; },
      [this](GetLastInviteClaimFailReason reason) {
        if (reason == GetLastInviteClaimFailReason::NotFound) {
          lastClaimedInviteCount = 0;
        } else {
          Dbg::LogError("GetLastInviteClaim Failed");
        }
      });
}

void InviteService::ClaimInviteReward(int64_t inviteCount, ClaimSuccess onSuccess, ClaimFailure onFailure) {
  // Only what was acknowledged can be claimed; the database's rules refuse the rest too.
  if (inviteCount < 1 || inviteCount > totalInviteCount || adapter == nullptr) {
    Dbg::LogError("InviteClaim Create Failed");
    if (onFailure) onFailure(CreateInviteClaimFailReason::Unknown);
    return;
  }
  adapter->CreateInviteClaim(
      inviteCount,
      [this, inviteCount, onSuccess](const InviteClaim& claim) {
        Dbg::Log("InviteClaim Created: " + claim.ToString(), LogColor);
        lastClaimedInviteCount = inviteCount;
        claimedInviteCounts.push_back(inviteCount);
        OnClaimRewardUpdated.Raise();
        if (onSuccess) onSuccess(claim);
      },
      [onFailure](CreateInviteClaimFailReason reason) {
        if (reason == CreateInviteClaimFailReason::AlreadyReferenced) {
          Dbg::Log("InviteClaim Already Referenced", LogColor);
        } else {
          Dbg::LogError("InviteClaim Create Failed");
        }
        if (onFailure) onFailure(reason);
      });
}

void InviteService::TestInvite(int64_t totalCount, int64_t lastClaimedCount) {
  totalInviteCount = totalCount;
  lastClaimedInviteCount = lastClaimedCount;
  OnInviteInstallReceived.Raise();
  OnClaimRewardUpdated.Raise();
}

void InviteService::ResetInviteClaims() {
  adapter->RemoveInviteClaims(
      [this] {
        lastClaimedInviteCount = 0;
        claimedInviteCounts.clear();
        OnClaimRewardUpdated.Raise();
        Dbg::Log("InviteClaims Reset Successfully", LogColor);
      },
      [] { Dbg::Log("InviteClaims Reset Failed", LogColor); });
}

void InviteService::ResetInviteAcknowledgements() {
  adapter->RemoveInviteAcknowledgements(
      [this] {
        totalInviteCount = 0;
        OnInviteInstallReceived.Raise();
        Dbg::Log("InviteAcknowledgements Reset Successfully", LogColor);
      },
      [] { Dbg::Log("InviteAcknowledgements Reset Failed", LogColor); });
}
