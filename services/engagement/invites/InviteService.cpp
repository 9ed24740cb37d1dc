/*
 * Keeps the invite totals and claims in memory, refreshes them through the adapter, and turns
 * received invite links into acknowledgements. Links reach HandleInviteLink either live from the
 * attribution host or replayed from its record in OnProviderReady. The map of handled referrers,
 * saved through the persistence service, keeps one referrer's link from being processed twice. The
 * answers of the adapter and the host arrive through callbacks that capture this service or are
 * bound to it, and listeners learn of changes through the two raised events.
 */
#include "services/engagement/invites/InviteService.h"

#include <algorithm>
#include <cstdio>

#include "framework/services/IMonoService.h"
#include "framework/services/IUserService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Guid.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/ads/attribution/AppsflyerMono.h"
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
  // Missing settings do not stop the service: the path prefix is then not set, and generated links
  // carry an empty channel and campaign.
  if (!settings) Dbg::LogError("Could not find Velk Invite Settings at Resources/VelkInviteSettings");
}

void InviteService::OnInit() {
  if (appsflyerMono != nullptr) {
    if (settings != nullptr) appsflyerMono->SetLink(settings->pathPrefix);
    // Each subscription is an object and method pair; OnDestroy builds the same pairs to remove
    // them, so a handler added here needs its counterpart there.
    appsflyerMono->OnLinkGenerated.Subscribe({this, &InviteService::LinkGenerated});
    appsflyerMono->OnStoreLinkGenerated.Subscribe({this, &InviteService::StoreLinkGenerated});
    appsflyerMono->OnLinkGeneratedFailure.Subscribe({this, &InviteService::LinkGeneratedFailure});
    appsflyerMono->OnDeepLinkReceived.Subscribe({this, &InviteService::OnDeepLinkReceived});
  }
  claimedInviteCounts.clear();
  // The adapter receives this service only after the host events are subscribed and the claims are
  // cleared, so a callback made during Initialize finds both in place.
  if (adapter != nullptr) adapter->Initialize(this);
  if (monoService != nullptr) {
    monoService->AddPauseListener(IMonoService::BoolAction(this, &InviteService::OnPause));
    // Remembers that the pause listener was really added; OnDestroy relies on it before it uses
    // monoService.
    listening = true;
  }
  Status = ServiceStatus::INITIALIZED;
}

void InviteService::OnDestroy() {
  if (appsflyerMono != nullptr) {
    appsflyerMono->OnLinkGenerated.Unsubscribe({this, &InviteService::LinkGenerated});
    appsflyerMono->OnStoreLinkGenerated.Unsubscribe({this, &InviteService::StoreLinkGenerated});
    appsflyerMono->OnLinkGeneratedFailure.Unsubscribe({this, &InviteService::LinkGeneratedFailure});
    appsflyerMono->OnDeepLinkReceived.Unsubscribe({this, &InviteService::OnDeepLinkReceived});
  }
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
  // Raised on every call, even when the count is the same as before, so listeners must cope with
  // repeats.
  OnInviteInstallReceived.Raise();
}

// Only a resume counts, and it is not forced, so switching quickly between apps does not repeat
// the requests.
void InviteService::OnPause(bool isPaused) {
  if (!isPaused && adapter != nullptr && adapter->IsInitialized()) RefreshInviteInfo(false);
}

// Limits how often the adapter is asked. Unforced, 599 s after the last refresh is skipped and 600
// s goes through, as only less than RefreshInterval is refused; force skips the test but still
// restarts the interval.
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
  // Stamped when the requests go out and not when they are answered, so a failed read also counts
  // as a refresh for the next unforced call.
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
        // The answer replaces the list, so repeated refreshes leave no duplicates and claims that
        // are gone disappear here too.
        claimedInviteCounts.clear();
        for (const InviteClaim& claim : claims) claimedInviteCounts.push_back(claim.InviteAcknowledgementCount);
      },
      [this](GetInviteClaimsFailReason reason) {
        // NotFound is an answer, namely that there are no claims, and empties the list. Any other
        // reason says nothing about the claims, so the last known list stays.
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
        // As with the claim list, NotFound resets the value, here to 0, and other failures keep
        // the last known count.
        if (reason == GetLastInviteClaimFailReason::NotFound) {
          lastClaimedInviteCount = 0;
        } else {
          Dbg::LogError("GetLastInviteClaim Failed");
        }
      });
}

// With a total of 3, the counts 1 to 3 go on to the adapter, while 0 and 4 fail at once with
// Unknown. The total is the one last read, so a claim made before the first answer is refused
// because the total is still 0. Both callbacks may be empty.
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
        // The local state changes before the event is raised, so a listener that asks
        // IsRewardClaimed already sees this reward as claimed; the caller's callback comes last.
        lastClaimedInviteCount = inviteCount;
        claimedInviteCounts.push_back(inviteCount);
        OnClaimRewardUpdated.Raise();
        if (onSuccess) onSuccess(claim);
      },
      [onFailure](CreateInviteClaimFailReason reason) {
        // An existing claim is logged as ordinary news and not as an error, but the caller still
        // receives the reason. The local list is left alone on either path.
        if (reason == CreateInviteClaimFailReason::AlreadyReferenced) {
          Dbg::Log("InviteClaim Already Referenced", LogColor);
        } else {
          Dbg::LogError("InviteClaim Create Failed");
        }
        if (onFailure) onFailure(reason);
      });
}

// Changes only the numbers in memory and raises both events; the adapter is not asked, so the next
// successful refresh overwrites them. The list of claimed counts is not touched.
void InviteService::TestInvite(int64_t totalCount, int64_t lastClaimedCount) {
  totalInviteCount = totalCount;
  lastClaimedInviteCount = lastClaimedCount;
  OnInviteInstallReceived.Raise();
  OnClaimRewardUpdated.Raise();
}

void InviteService::ResetInviteClaims() {
  adapter->RemoveInviteClaims(
      [this] {
        // Runs only when the removal succeeded, so a failure leaves the local state as it was.
        // Emptying the saved link map as well lets links from the same referrers be processed
        // again.
        inviteDeepLinkDataMap.clear();
        WriteDeepLinkDataMap();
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
        inviteDeepLinkDataMap.clear();
        WriteDeepLinkDataMap();
        // Only the total goes back to 0; the claimed counts have their own reset. The event
        // follows the assignment, so listeners read the new total.
        totalInviteCount = 0;
        OnInviteInstallReceived.Raise();
        Dbg::Log("InviteAcknowledgements Reset Successfully", LogColor);
      },
      [] { Dbg::Log("InviteAcknowledgements Reset Failed", LogColor); });
}

// Replaces the map in memory with the saved one. A missing value reads as an empty object and
// gives an empty map, without the recovery path below.
void InviteService::LoadDeepLinkDataMap() {
  inviteDeepLinkDataMap.clear();
  if (corePersistence == nullptr) return;
  const Json stored = corePersistence->GetValue(InviteDeepLinkDataMapKey, Json::object());
  try {
    if (!stored.is_object()) throw std::invalid_argument("not an object");
    // Filled aside and moved in at the end, because FromJson throws on a bad record: one
    // unreadable entry rejects the whole value and no half-read map is left behind.
    std::map<std::string, InviteDeepLinkData> map;
    for (const auto& item : stored.items()) map[item.key()] = InviteDeepLinkData::FromJson(item.value());
    inviteDeepLinkDataMap = std::move(map);
  } catch (const std::exception& error) {
    // Kept aside before anything is written over it.
    engine::Log::Warning(std::string("The stored \"") + InviteDeepLinkDataMapKey + "\" does not read (" + error.what() +
                         "); it is kept as \"" + InviteDeepLinkDataMapKey +
                         ".corrupt\" and the invite links start empty");
    // The old value is stored as its dumped text, so it can be kept whatever its shape.
    corePersistence->SetValue(std::string(InviteDeepLinkDataMapKey) + ".corrupt", Json(stored.dump()));
    // With an empty object in its place, the next load succeeds and does not overwrite the copy
    // just kept.
    corePersistence->SetValue(InviteDeepLinkDataMapKey, Json::object());
    corePersistence->Save(true);
  }
}

// Writes the whole map under one key and saves at once, so entries removed from memory vanish from
// storage too.
void InviteService::WriteDeepLinkDataMap() {
  if (corePersistence == nullptr) return;
  Json map = Json::object();
  for (const auto& [referrer, data] : inviteDeepLinkDataMap) map[referrer] = data.ToJson();
  corePersistence->SetValue(InviteDeepLinkDataMapKey, map);
  corePersistence->Save(true);
}

void InviteService::OnDeepLinkReceived(bool isDirectDeepLink, const std::string& key,
                                       const std::map<std::string, std::string>& data) {
  // The parameters' names only: their values identify players.
  std::string names;
  for (const auto& [name, value] : data) names += (names.empty() ? "" : ", ") + name;
  Dbg::Log(std::string("IsDirectDeepLink: ") + (isDirectDeepLink ? "True" : "False") + ", DeepLinkKey: " + key +
               ", DeepLinkData: [" + names + "]",
           LogColor);
  // Direct links and links with other keys end here, after they have been logged.
  if (isDirectDeepLink || key != DeepLinkKey) return;
  // Before the adapter is ready the host's record keeps the link for the replay.
  if (adapter == nullptr || !adapter->IsInitialized()) return;
  HandleInviteLink(data);
}

// Handles one link: checks it, records it, reports it to analytics and asks the adapter for the
// acknowledgement. The adapter must be present, as it is used unchecked; both callers run with the
// provider ready.
void InviteService::HandleInviteLink(const std::map<std::string, std::string>& data) {
  InviteDeepLinkData link(data);
  if (!link.IsDeepLinkDataValid) {
    // A link with "deep_link_sub1" = "A" and no "deep_link_sub2" is recorded under "A" as not
    // valid and goes no further; from then on links from "A" count as already handled. Without a
    // provider id there is no key to record it under. An existing entry is never replaced here.
    if (!link.ReferrerProviderId.empty() && !inviteDeepLinkDataMap.contains(link.ReferrerProviderId)) {
      inviteDeepLinkDataMap[link.ReferrerProviderId] = link;
      WriteDeepLinkDataMap();
    }
    Dbg::Log("Deep Link Data is not valid", LogColor);
    return;
  }
  if (inviteDeepLinkDataMap.contains(link.ReferrerProviderId)) {
    Dbg::Log("Invite Deep Link is already called before", LogColor);
    return;
  }
  Dbg::Log("Invite Deep Link is valid", LogColor);
  link.IsValidated = true;
  // Recorded and saved before anything is sent, so the same link arriving again, even after a
  // restart, stops at the check above.
  inviteDeepLinkDataMap[link.ReferrerProviderId] = link;
  WriteDeepLinkDataMap();

  const std::string deviceId = engine::Engine::Current().application().deviceUniqueIdentifier;
  const std::string userId = userService != nullptr ? userService->GetUserId() : std::string();
  const std::string providerId = adapter->GetProviderId();
  const bool isNewInstall = userService != nullptr && userService->IsNewInstall();
  // Logs only whether the three ids are present, not their values.
  Dbg::Log("Invite installed: device id, user id and provider id " +
               std::string(deviceId.empty() || userId.empty() || providerId.empty() ? "incomplete" : "known") +
               ", is new install: " + (isNewInstall ? "True" : "False"),
           LogColor);
  // The event is sent before the ids are checked, so an install with missing ids is still counted
  // in analytics.
  if (analyticsService != nullptr) {
    Json fields = Json::object();
    fields["category"] = "invite";
    fields["type"] = "deep_link";
    fields["installed_device_id"] = deviceId;
    fields["installed_provider_id"] = providerId;
    fields["referenced_provider_id"] = link.ReferrerProviderId;
    fields["referenced_velk_id"] = link.ReferrerVelkId;
    fields["is_new_install"] = isNewInstall;
    analyticsService->TrackCustomEvent("social", fields, AnalyticsEventType::Framework);
  }
  // The device id and both provider ids are required; an empty user id, as without a user service,
  // does not hold the request back.
  if (deviceId.empty() || link.ReferrerProviderId.empty() || link.ReferrerVelkId.empty() || providerId.empty()) return;
  adapter->CreateInviteAcknowledgement(link.ReferrerProviderId, deviceId, userId, providerId);
}

void InviteService::OnProviderReady() {
  // The saved map has to be loaded before the replay, or links handled in an earlier session would
  // look new and be acknowledged again.
  LoadDeepLinkDataMap();
  if (appsflyerMono == nullptr) return;
  const auto found = appsflyerMono->DeepLinkData().find(DeepLinkKey);
  if (found == appsflyerMono->DeepLinkData().end()) return;
  // A copy, so the loop stays valid even if the host's record changes while a link is being
  // handled.
  const std::vector<AppsflyerMono::LinkParameters> links = found->second;
  for (const AppsflyerMono::LinkParameters& data : links) {
    Dbg::Log("Deep Link Data: (" + std::to_string(data.size()) + " parameters)", LogColor);
    const auto referrer = data.find("deep_link_sub1");
    if (referrer == data.end() || referrer->second.empty()) {
      Dbg::Log("Referrer ReferrerProviderId is not found in deep link data", LogColor);
      continue;
    }
    // Checked again for each link, because HandleInviteLink adds to the map: of two recorded links
    // from one referrer, the second is skipped here.
    if (inviteDeepLinkDataMap.contains(referrer->second)) {
      Dbg::Log("Invite Deep Link is already called before", LogColor);
      continue;
    }
    HandleInviteLink(data);
  }
}

void InviteService::GenerateAndShareLink(LinkCallback linkGenerated, LinkCallback storeLinkGenerated,
                                         LinkFailure linkGeneratedFailure) {
  // There is one set of callbacks, so a second request takes over the answers still due to the
  // first. They are stored before the checks because the failure paths below call them.
  onLinkGenerated = std::move(linkGenerated);
  onStoreLinkGenerated = std::move(storeLinkGenerated);
  onLinkGeneratedFailure = std::move(linkGeneratedFailure);
  const std::string providerId = adapter != nullptr ? adapter->GetProviderId() : std::string();
  if (providerId.empty()) {
    Dbg::LogError("ProviderId is null. Check internet connection");
    // Answers the caller directly with a reason of its own and sends no analytics event, unlike
    // LinkGeneratedFailure, which reports Unknown and does send one.
    if (onLinkGeneratedFailure)
      onLinkGeneratedFailure(GenerateLinkFailReason::ProviderIdNotFound, "ProviderId is null");
    return;
  }
  if (appsflyerMono == nullptr) {
    LinkGeneratedFailure("no attribution service is configured");
    return;
  }
  AppsflyerMono::LinkParameters parameters;
  parameters["channel"] = settings != nullptr ? settings->channelName : "";
  parameters["campaign"] = settings != nullptr ? settings->campaignName : "";
  // The same names are read when the link is received: "deep_link_sub1" becomes ReferrerProviderId
  // and "deep_link_sub2" becomes ReferrerVelkId. Renaming one here alone makes new links arrive
  // incomplete.
  parameters["deep_link_value"] = DeepLinkKey;
  parameters["deep_link_sub1"] = providerId;
  parameters["deep_link_sub2"] = userService != nullptr ? userService->GetUserId() : "";
  appsflyerMono->GenerateLink(parameters);
}

// typeVal holds the link when status is true and the error text when it is false.
void InviteService::SendLinkEvent(const std::string& typeVal, bool status) {
  if (analyticsService == nullptr) return;
  Json fields = Json::object();
  fields["category"] = "invite";
  fields["type"] = "generate_link";
  fields["type_val"] = typeVal;
  fields["provider_id"] = adapter != nullptr ? adapter->GetProviderId() : "";
  fields["status"] = status;
  analyticsService->TrackCustomEvent("social", fields, AnalyticsEventType::Framework);
}

// The callback is kept after the call, so a later answer from the host reaches it again.
void InviteService::LinkGenerated(const std::string& link) {
  SendLinkEvent(link, true);
  if (onLinkGenerated) onLinkGenerated(link);
}

void InviteService::StoreLinkGenerated(const std::string& link) {
  SendLinkEvent(link, true);
  if (onStoreLinkGenerated) onStoreLinkGenerated(link);
}

void InviteService::LinkGeneratedFailure(const std::string& error) {
  SendLinkEvent(error, false);
  if (onLinkGeneratedFailure) onLinkGeneratedFailure(GenerateLinkFailReason::Unknown, error);
}

void InviteService::FakeInviteInstall(const std::string& referrerProviderId) {
  // Each call makes a new id, so the device, user and provider ids differ from one another and
  // between runs.
  const auto madeUp = [] { return GuidFromMd5(NewGuid()); };
  adapter->CreateInviteAcknowledgement(referrerProviderId, madeUp(), madeUp(), madeUp());
}
