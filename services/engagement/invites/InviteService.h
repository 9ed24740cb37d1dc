#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/services/AbstractService.h"
#include "framework/utils/DateTime.h"
#include "services/engagement/invites/IInviteService.h"
#include "services/engagement/invites/InviteDeepLinkData.h"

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
  void OnProviderReady() override;

  // Asks the attribution host for an invite link carrying this player's ids;
  // one of the callbacks answers.
  void GenerateAndShareLink(LinkCallback onLinkGenerated, LinkCallback onStoreLinkGenerated,
                            LinkFailure onLinkGeneratedFailure) override;
  // The host's deep links: only a deferred "invite" link counts.
  void OnDeepLinkReceived(bool isDirectDeepLink, const std::string& key,
                          const std::map<std::string, std::string>& data);
  const std::map<std::string, InviteDeepLinkData>& InviteDeepLinkDataMap() const { return inviteDeepLinkDataMap; }

  // Developer hooks.
  void TestInvite(int64_t totalCount, int64_t lastClaimedCount);
  void ResetInviteClaims();
  void ResetInviteAcknowledgements();

  void OnPause(bool isPaused);
  // An acknowledgement under the referrer with three made-up ids.
  void FakeInviteInstall(const std::string& referrerProviderId);

  static constexpr const char* DeepLinkKey = "invite";
  static constexpr const char* InviteDeepLinkDataMapKey = "invite_deep_link_data_map";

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
  std::map<std::string, InviteDeepLinkData> inviteDeepLinkDataMap;
  LinkCallback onLinkGenerated;
  LinkCallback onStoreLinkGenerated;
  LinkFailure onLinkGeneratedFailure;

  void LoadDeepLinkDataMap();
  void WriteDeepLinkDataMap();
  void HandleInviteLink(const std::map<std::string, std::string>& data);
  void SendLinkEvent(const std::string& typeVal, bool status);
  void LinkGenerated(const std::string& link);
  void StoreLinkGenerated(const std::string& link);
  void LinkGeneratedFailure(const std::string& error);
};
