#pragma once

#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/DateTime.h"
#include "services/engagement/invites/IInviteService.h"

class AppsflyerMono;
class IAnalyticsService;
class ICorePersistenceService;
class IInviteAdapter;
class IMonoService;
class ITimeService;
class IUserService;
class InviteSettings;

// Invites: the counts of installs through this player's links and of the
// claimed rewards, read from the adapter when it becomes ready (forced) and
// at a resume at least 600 s after the last refresh, and the claims.
class InviteService final : public AbstractService, public IInviteService {
 public:
  InviteService(IMonoService* monoService, IUserService* userService, ICorePersistenceService* corePersistence,
                IAnalyticsService* analyticsService, AppsflyerMono* appsflyerMono, ITimeService* timeService,
                IInviteAdapter* adapter);

  void OnInit() override;
  void OnDestroy() override;

  static constexpr double RefreshInterval = 600;
  static constexpr const char* LogColor = "E9967A";

  InviteSettings* GetSettings() const { return settings; }
  template <class Adapter>
  Adapter* GetAdapter() const {
    return dynamic_cast<Adapter*>(adapter);
  }

  int64_t TotalInviteCount() const override { return totalInviteCount; }
  bool IsRewardClaimed(int32_t inviteCount) const override;
  std::vector<int64_t> ClaimedInviteCounts() const override { return claimedInviteCounts; }
  int64_t LastClaimedInviteCount() const override { return lastClaimedInviteCount; }
  void SetTotalInviteCount(int64_t count) override;
  void RefreshInviteInfo(bool force) override;
  void GetInviteAcknowledgementCount();
  void GetInviteClaims();
  void GetLastInviteClaim();
  void ClaimInviteReward(int64_t inviteCount, ClaimSuccess onSuccess, ClaimFailure onFailure) override;
  void OnProviderReady() override {}

  // Developer hooks.
  void TestInvite(int64_t totalCount, int64_t lastClaimedCount);
  void ResetInviteClaims();
  void ResetInviteAcknowledgements();

  void OnPause(bool isPaused);

 private:
  IMonoService* monoService;
  IUserService* userService;
  ICorePersistenceService* corePersistence;
  IAnalyticsService* analyticsService;
  AppsflyerMono* appsflyerMono;
  ITimeService* timeService;
  InviteSettings* settings;
  IInviteAdapter* adapter;
  int64_t totalInviteCount = 0;
  std::vector<int64_t> claimedInviteCounts;
  int64_t lastClaimedInviteCount = 0;
  DateTime lastRefreshTime;  // the smallest date: the first resume refreshes
  bool listening = false;
};
