/*
 * Keeps the user's A/B-test participations in a map that is loaded from persistence at start and
 * extended by replies from the panel server. SyncUsersAbtests checks network and settings, posts
 * the user's data, and hands the reply to OnSyncSuccess, which stores new participations, reports
 * them to analytics and saves the map. The same map feeds the text that RegisterPayload attaches
 * to analytics. OnInit has to run before a synchronisation, since it loads the earlier assignments
 * and prepares the default user data.
 */
#include "services/engagement/ab_tests/CrmService.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "framework/services/IUserService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/AnalyticsEventType.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/backend_base/BackendException.h"
#include "services/engagement/panel/Defaults.h"
#include "services/engagement/panel/HttpClient.h"
#include "services/engagement/panel/JsonSerializationOption.h"
#include "services/engagement/panel/StringUtils.h"
#include "services/engagement/panel/VelkBackendAuthService.h"

using backend_base::BackendException;
using backend_http::Defaults;
using backend_http::VelkBackendAuthService;

CrmService::CrmService(ICorePersistenceService* persistence, IUserService* user, IAnalyticsService* analytics,
                       IMonoService* monoService, PanelSettings settings)
    : panel(std::move(settings)),
      corePersistence(persistence),
      userService(user),
      analyticsService(analytics),
      mono(monoService),
      httpClient(std::make_unique<backend_http::HttpClient>(std::make_unique<backend_http::JsonSerializationOption>(),
                                                            monoService)) {}

CrmService::~CrmService() = default;

void CrmService::OnInit() {
  if (corePersistence != nullptr && corePersistence->Has(CRM_PERSISTENCE)) {
    const Json stored = corePersistence->GetValue(CRM_PERSISTENCE, Json::object());
    try {
      // FromJson either returns a complete map or throws, so one unreadable participation rejects
      // the stored map as a whole.
      participantAbtests = ParticipationMap::FromJson(stored);
    } catch (const std::exception& e) {
      // Kept aside before the next write puts a fresh map in its place.
      Dbg::LogWarning(std::string("The stored A/B tests cannot be read (") + e.what() + "); they are kept as \"" +
                      CRM_PERSISTENCE_CORRUPT + "\" and none count");
      // Saved as one string holding the dumped JSON, so its shape no longer matters to whoever
      // reads it back.
      corePersistence->SetValue(CRM_PERSISTENCE_CORRUPT, Json(stored.dump()));
      participantAbtests.clear();
    }
  }
  // Does nothing while no test is stored; OnSyncSuccess calls it again after a join.
  RegisterPayload();
  userDataPayload = Json::object();
  if (userService != nullptr) userDataPayload["is_new_install"] = userService->IsNewInstall();
  userDataPayload["app_version"] = engine::Engine::Current().application().version;
  Status = ServiceStatus::INITIALIZED;
}

void CrmService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

std::string CrmService::BundleId() { return engine::Engine::Current().application().identifier; }

// The address is checked before the key, so with both unset only the address is reported. Both
// request methods call this before they build a header or a URL.
std::string CrmService::SettingsProblem() const {
  if (panel.baseUrl.empty()) return "The panel server's address is not set (the services file's \"panel\" entry)";
  if (!VelkBackendAuthService::IsValidKey(panel.secretKey))
    return "The panel key (ISLES_PANEL_KEY or the services file's \"panel\" entry) is missing or not 19 letters, "
           "digits, \"_\" or \"*\"; no request is sent";
  return {};
}

void CrmService::SendFail(const std::string& status) {
  if (analyticsService != nullptr)
    analyticsService->TrackCustomEvent(CRM_FAIL_EVENT, Json{{"status", status}}, AnalyticsEventType::Framework);
}

// The two early exits and the reply handlers each run one callback, if it is set. An offline
// device is reported to analytics, incomplete settings are not. The early exits call onFailure
// before this method returns, so a caller must be ready for that.
void CrmService::SyncUsersAbtests(SyncSuccessCallback onSuccess, SyncFailureCallBack onFailure,
                                  std::optional<Json> userData, std::optional<std::string> userId) {
  // Recorded before any check, so it holds the caller's own data even when no request is sent, and
  // never the defaults merged in below.
  lastSyncUserData = userData.value_or(Json::object());
  if (engine::Engine::Current().application().internetReachability == engine::NetworkReachability::NotReachable) {
    const std::runtime_error error("Network is not reachable");
    Dbg::LogError(error.what());
    if (onFailure) onFailure(error);
    SendFail("network_is_not_reachable");
    return;
  }
  if (const std::string problem = SettingsProblem(); !problem.empty()) {
    // A build without a panel runs on with its cached tests; nothing was
    // asked of a server, so no failure is reported to analytics.
    Dbg::LogWarning(problem);
    if (onFailure) onFailure(std::runtime_error(problem));
    return;
  }

  // Seconds become whole milliseconds, rounded to the nearest: 12.3456 gives 12346.
  const long long now = std::llround(engine::Engine::Current().wallClock().Now() * 1000.0);
  httpClient->SettleWithinAFrame(engine::Engine::Current().wallClock().manual());
  auto headers = VelkBackendAuthService::GetAuthHeadersAsync(panel.secretKey, now, panel.tokenPrefix);
  // User data that is not a JSON object is replaced by an empty one, because the merge below adds
  // members by key.
  Json data = userData && userData->is_object() ? *userData : Json::object();
  // A given id wins even if it is empty; without one the user service is asked, and without that
  // service the id is an empty string.
  const std::string user = userId ? *userId : (userService != nullptr ? userService->GetUserId() : std::string());
  // Defaults only fill gaps. If the caller passes "app_version" itself, that value is sent and the
  // one from OnInit is dropped.
  for (auto it = userDataPayload.begin(); it != userDataPayload.end(); ++it)
    if (!data.contains(it.key())) data[it.key()] = it.value();
  const Json body = {{"bundle_id", BundleId()}, {"user_id", user}, {"user_data", data}};

  auto failed = [this, onFailure](const std::exception& error) {
    // A backend error carries a message and an optional detail, which are joined for analytics;
    // with no detail the text ends in "Detail: ". Other exceptions report what() alone.
    if (const auto* backend = dynamic_cast<const BackendException*>(&error)) {
      if (backend->Code() == backend_base::ErrorCodes::RequestConnectionTimeout().Code)
        Dbg::LogWarning("Abtest Check Timeout");
      SendFail("Msg: " + backend->Msg() + ", Detail: " + backend->Detail().value_or(""));
    } else {
      SendFail(error.what());
    }
    if (onFailure) onFailure(error);
  };
  httpClient->Post<ListAbtestsByParticipantRes>(
      panel.baseUrl + LIST_ABTESTS_BY_PARTICIPANT_ENDPOINT, body, std::move(headers), Defaults::DefaultTimeoutInSec,
      false,
      [this, onSuccess](const ListAbtestsByParticipantRes& response) {
        Dbg::Log("Success: " + response.msg);
        // Runs before the caller's callback, so onSuccess already sees the new participations
        // through GetTests and HasAbtest.
        OnSyncSuccess(response);
        if (onSuccess) onSuccess(response);
      },
      std::move(failed));
}

// Handles only entries the panel marks as registered by this very request. NotJoined is reported
// as a hold-out and not stored; Joined is stored and reported once; other statuses are passed
// over.
void CrmService::OnSyncSuccess(const ListAbtestsByParticipantRes& response) {
  Dbg::Log("Abtest Success");
  for (const ParticipantAbtest& participation : response.ParticipantAbtests) {
    if (!participation.IsRegisteredNow) continue;
    const std::string& key = participation.abtest.Key;
    const std::string& variantKey = participation.VariantKey();
    if (participation.Status == ParticipantStatus::NotJoined) {
      Dbg::Log("Hold out Abtests Key:" + key);
      Json data = {{"status", "hold_out"}, {"test_key", key}};
      if (!variantKey.empty()) data["variant_key"] = variantKey;
      if (analyticsService != nullptr)
        analyticsService->TrackCustomEvent(CRM_ENTER_EVENT, data, AnalyticsEventType::Framework);
    } else if (participation.Status == ParticipantStatus::Joined) {
      // The first assignment stays: a later reply, or a duplicate key within the same one, neither
      // changes the variant nor sends a second enter event.
      if (participantAbtests.contains(key)) {
        Dbg::Log("Abtest is already registered Key:" + key + " Variant Key: " + variantKey);
        continue;
      }
      Dbg::Log("Registered Abtest Key:" + key + "  Variant Key: " + variantKey);
      participantAbtests.Put(key, participation);
      Json data = {{"status", "in_test"}, {"test_key", key}};
      if (!variantKey.empty()) data["variant_key"] = variantKey;
      if (analyticsService != nullptr)
        analyticsService->TrackCustomEvent(CRM_ENTER_EVENT, data, AnalyticsEventType::Framework);
      // Has to follow Put, since RegisterPayload returns early on an empty map.
      RegisterPayload();
    }
  }
  // Written once after the loop, with the whole map, even when the reply added nothing.
  if (corePersistence != nullptr) corePersistence->SetValue(CRM_PERSISTENCE, participantAbtests.ToJson());
}

// For bundle id "demo", size 100 and page 1 the query is
// "?filters.bundle_id=demo&page_size=100&page_number=1"; a minimum status of Started appends
// "&min_status=Started". Only the bundle id is escaped, as the status names are plain letters.
std::string CrmService::ListAbtestsUrl(std::optional<AbtestStatus> minStatus, std::optional<AbtestStatus> maxStatus,
                                       const std::string& bundleId, int pageSize, int pageNumber) const {
  using backend_http::StringUtils;
  std::string url = panel.baseUrl + LIST_ABTESTS_ENDPOINT +
                    "?filters.bundle_id=" + StringUtils::EscapeQueryValue(bundleId) +
                    "&page_size=" + std::to_string(pageSize) + "&page_number=" + std::to_string(pageNumber);
  if (minStatus) url += std::string("&min_status=") + AbtestStatusName(*minStatus);
  if (maxStatus) url += std::string("&max_status=") + AbtestStatusName(*maxStatus);
  return url;
}

void CrmService::ListAbtests(ListSuccessCallback onSuccess, SyncFailureCallBack onFailure,
                             std::optional<AbtestStatus> minStatus, std::optional<AbtestStatus> maxStatus,
                             std::optional<std::string> bundleId, int pageSize, int pageNumber) {
  // Unlike a synchronisation, a failed listing sends no analytics event; it is told to the
  // callback only.
  if (const std::string problem = SettingsProblem(); !problem.empty()) {
    if (onFailure) onFailure(std::runtime_error(problem));
    return;
  }
  const std::string url = ListAbtestsUrl(minStatus, maxStatus, bundleId.value_or(BundleId()), pageSize, pageNumber);
  const long long now = std::llround(engine::Engine::Current().wallClock().Now() * 1000.0);
  httpClient->SettleWithinAFrame(engine::Engine::Current().wallClock().manual());
  httpClient->Get<ListAbtestsRes>(
      url, VelkBackendAuthService::GetAuthHeadersAsync(panel.secretKey, now, panel.tokenPrefix),
      Defaults::DefaultTimeoutInSec, false,
      [onSuccess](const ListAbtestsRes& response) {
        Dbg::Log("Success: " + response.msg);
        if (onSuccess) onSuccess(response);
      },
      [onFailure](const std::exception& error) {
        if (onFailure) onFailure(error);
      });
}

void CrmService::ForceAbtest(const std::string& testKey, const std::string& variantKey) {
  // For a stored test only the variant's key changes; its id, name and data stay those of the
  // earlier variant.
  if (ParticipantAbtest* stored = participantAbtests.Find(testKey)) {
    if (!stored->variant) stored->variant.emplace();
    stored->variant->Key = variantKey;
    return;
  }
  // An unknown test gets an entry with just the two keys filled in, which is enough for HasAbtest
  // and IsInThisVariant.
  ParticipantAbtest forced;
  forced.abtest.Key = testKey;
  forced.variant.emplace();
  forced.variant->Key = variantKey;
  participantAbtests.Put(testKey, std::move(forced));
}

void CrmService::RegisterPayload() {
  if (analyticsService == nullptr || participantAbtests.empty()) return;
  // The text is built when the lambda is called, so participations added or forced later appear in
  // it without another registration.
  analyticsService->AddToAppPayload(CRM_PAYLOAD_EVENT, [this] { return Json(PayloadText()); });
}

// Numbers the tests from 1 in map order. Test "a" with variant "x" and test "b" without a variant
// give {"test_1":"a","variant_1":"x","test_2":"b","variant_2":""}. An empty map gives "{}".
std::string CrmService::PayloadText() const {
  std::string text = "{";
  int i = 1;
  for (const auto& [key, participation] : participantAbtests) {
    if (i > 1) text += ",";
    const std::string n = std::to_string(i);
    // Keys are written as JSON texts, so a quote in one cannot break the object.
    text +=
        "\"test_" + n + "\":" + Json(key).dump() + ",\"variant_" + n + "\":" + Json(participation.VariantKey()).dump();
    ++i;
  }
  return text + "}";
}
