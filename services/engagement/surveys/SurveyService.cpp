/*
 * Offers the panel's published surveys to the game, builds the address of their fill pages and
 * checks the links that report a survey as completed. At start the saved link records are loaded,
 * one page of surveys is requested and the attribution host's links are subscribed to. A direct
 * survey link is compared with this install, then confirmed by the panel, and its outcome is saved
 * before it is announced. The synced list answers lookups by key, while the saved link records
 * tell which surveys were already handled. Replies pass through Later, and a shared flag drops
 * those that arrive after destruction.
 */
#include "services/engagement/surveys/SurveyService.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "framework/services/IMonoService.h"
#include "framework/services/IUserService.h"
#include "framework/services/ThreadDispatcherService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/AnalyticsEventType.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/ads/attribution/AppsflyerMono.h"
#include "services/backend_base/BackendException.h"
#include "services/engagement/panel/Defaults.h"
#include "services/engagement/panel/HttpClient.h"
#include "services/engagement/panel/JsonSerializationOption.h"
#include "services/engagement/panel/StringUtils.h"
#include "services/engagement/panel/VelkBackendAuthService.h"

using backend_base::BackendException;
using backend_http::Defaults;
using backend_http::StringUtils;
using backend_http::VelkBackendAuthService;

namespace {

// Compared as text with the server's error code; both the lookup by key and the answer deletion
// turn it into their NotFound reason.
constexpr const char* kNotFoundCode = "14000";

void SurveyLog(const std::string& text) { Dbg::Log(text, SurveyService::LogColor); }

// The failure's text: a server's message, or the exception's own.
std::string SurveyFailureText(const std::exception& error) {
  if (const auto* backend = dynamic_cast<const BackendException*>(&error)) return backend->Msg();
  return error.what();
}

// Null when the failure did not come as a server error, so callers test it before reading the
// code.
const BackendException* SurveyBackendError(const std::exception& error) {
  return dynamic_cast<const BackendException*>(&error);
}

}  // namespace

// The fallback for an empty webBaseUrl reads the panel member, because settings has been moved
// from by then. Members are initialized in the order the class declares them, so panel has to be
// declared before panelBaseUrl.
SurveyService::SurveyService(ICorePersistenceService* persistence, IUserService* user, IAnalyticsService* analytics,
                             ThreadDispatcherService* dispatcher, IMonoService* monoService, PanelSettings settings,
                             std::string webBaseUrl)
    : panel(std::move(settings)),
      panelBaseUrl(webBaseUrl.empty() ? panel.baseUrl : std::move(webBaseUrl)),
      corePersistence(persistence),
      userService(user),
      analyticsService(analytics),
      threadDispatcher(dispatcher),
      mono(monoService),
      httpClient(std::make_unique<backend_http::HttpClient>(std::make_unique<backend_http::JsonSerializationOption>(),
                                                            monoService)) {}

// Requests still under way hold their own copy of this pointer and read the flag before they touch
// the service.
SurveyService::~SurveyService() { *alive = false; }

std::string SurveyService::BundleId() { return engine::Engine::Current().application().identifier; }

// An empty result means requests can be made. Otherwise the text is what the caller's failure
// handler receives, and no request goes out.
std::string SurveyService::SettingsProblem() const {
  if (panel.baseUrl.empty()) return "The panel server's address is not set (the services file's \"panel\" entry)";
  if (!VelkBackendAuthService::IsValidKey(panel.secretKey))
    return "The panel key (ISLES_PANEL_KEY or the services file's \"panel\" entry) is missing or not 19 letters, "
           "digits, \"_\" or \"*\"; no request is sent";
  return {};
}

// Empty without an attribution adapter; ValidateSurveyCompletion then accepts only links whose own
// attribution id is empty too.
std::string SurveyService::AttributionId() const {
  return appsflyerAnalyticsAdapter != nullptr ? appsflyerAnalyticsAdapter->GetAppsflyerId() : std::string();
}

// Without a dispatcher the action runs at once on the calling thread, so a handler may be called
// before the method that took it has returned.
void SurveyService::Later(std::function<void()> action) {
  if (threadDispatcher != nullptr)
    threadDispatcher->Enqueue(std::move(action));
  else
    action();
}

// The saved records are loaded first, since both the stored links below and the lookups depend on
// them. The sync is only started here: the service counts as initialized while the list may still
// be on its way, and isSyncingSurveys tells the difference.
void SurveyService::OnInit() {
  LoadMap();
  SyncSurveys();
  try {
    if (analyticsService != nullptr)
      appsflyerAnalyticsAdapter = analyticsService->GetAdapter<AppsflyerAnalyticsAdapter>();
  } catch (const std::out_of_range&) {
    // A build without attribution: no links come, and fill pages carry no attribution id.
    appsflyerAnalyticsAdapter = nullptr;
  }
  if (appsflyerAnalyticsAdapter != nullptr) appsflyerMono = appsflyerAnalyticsAdapter->GetAppsflyerMono();
  if (appsflyerMono != nullptr) {
    // Kept in a member because OnDestroy needs the same handler to unsubscribe.
    deepLinkHandler = decltype(deepLinkHandler)(this, &SurveyService::OnDeepLinkReceived);
    appsflyerMono->OnDeepLinkReceived.Subscribe(deepLinkHandler);
    const auto& stored = appsflyerMono->DeepLinkData();
    if (const auto found = stored.find(DeepLinkKey); found != stored.end()) {
      for (const LinkParameters& link : found->second) {
        // The parameters without the proof: a token never reaches a log.
        Json shown = Json::object();
        for (const auto& [name, value] : link)
          if (name != "deep_link_sub5" && name != "deep_link_sub6") shown[name] = value;
        SurveyLog("Deep Link Data: " + shown.dump());
        // The same parameter that SurveyDeepLinkData::FromParameters takes as the survey id.
        const auto id = link.find("deep_link_sub2");
        if (id == link.end())
          SurveyLog("Survey Id is not found in deep link data");
        else if (IsSurveyDeepLinkCalledBefore(id->second))
          SurveyLog("Survey is already completed");
        else
          OnDeepLinkReceived(false, DeepLinkKey, link);
      }
    }
  }
  Status = ServiceStatus::INITIALIZED;
}

// Clearing the pointer makes a second call skip the unsubscribe.
void SurveyService::OnDestroy() {
  if (appsflyerMono != nullptr) appsflyerMono->OnDeepLinkReceived.Unsubscribe(deepLinkHandler);
  appsflyerMono = nullptr;
  Status = ServiceStatus::DESTROYED;
}

void SurveyService::LoadMap() {
  surveyDeepLinkDataMap.clear();
  if (corePersistence == nullptr || !corePersistence->Has(SurveyDeepLinkDataMapKey)) return;
  const Json stored = corePersistence->GetValue(SurveyDeepLinkDataMapKey, Json::object());
  try {
    if (!stored.is_object()) throw std::runtime_error("not an object");
    // Filled apart and moved in only when every record was read, so one bad record leaves the map
    // empty and not half loaded.
    std::map<std::string, SurveyDeepLinkData> read;
    for (auto it = stored.begin(); it != stored.end(); ++it) read[it.key()] = SurveyDeepLinkData::FromJson(it.value());
    surveyDeepLinkDataMap = std::move(read);
  } catch (const std::exception& e) {
    // Kept aside before the next write puts a fresh map in its place.
    Dbg::LogWarning(std::string("The stored surveys cannot be read (") + e.what() + "); they are kept as \"" +
                    SurveyDeepLinkDataMapCorruptKey + "\" and none count");
    // Saved as one JSON string, which keeps a value of an unexpected shape whole. The original key
    // is left as it is until WriteMap next replaces it.
    corePersistence->SetValue(SurveyDeepLinkDataMapCorruptKey, Json(stored.dump()));
  }
}

// Writes the whole map at each change, so the saved value matches the one in memory after every
// add or remove.
void SurveyService::WriteMap() {
  if (corePersistence == nullptr) return;
  Json out = Json::object();
  for (const auto& [id, data] : surveyDeepLinkDataMap) out[id] = data.ToJson();
  corePersistence->SetValue(SurveyDeepLinkDataMapKey, out);
}

// A second record for the same survey replaces the first, flags included; callers that must keep
// an earlier result have to avoid this call.
void SurveyService::AddSurveyDeepLinkData(const SurveyDeepLinkData& data) {
  surveyDeepLinkDataMap[data.SurveyId] = data;
  WriteMap();
}

// An unknown id erases nothing, but the map is still written.
void SurveyService::RemoveSurveyDeepLinkData(const std::string& surveyId) {
  surveyDeepLinkDataMap.erase(surveyId);
  WriteMap();
}

// When it returns early, the list stays as it was and isSyncingSurveys stays unset, so
// GetSurveyByKey does not wait and asks the panel for a key that is not listed.
void SurveyService::SyncSurveys() {
  if (engine::Engine::Current().application().internetReachability == engine::NetworkReachability::NotReachable) return;
  if (const std::string problem = SettingsProblem(); !problem.empty()) {
    // A build without a panel offers no surveys; nothing was asked of a server.
    Dbg::LogWarning(problem);
    return;
  }
  // Set before the request, because a failure can call back before ListSurveys returns; set
  // afterwards, the flag could stay true with nothing left to clear it.
  isSyncingSurveys = true;
  ListSurveys(
      [this](const std::vector<Survey>& surveys) {
        // Surveys are appended in the panel's order, and GetFirstNonCompletedSurveyOnTheList
        // relies on that order. Only the first page is requested, so surveys beyond it are reached
        // through GetSurveyByKey.
        for (const Survey& survey : surveys) {
          bool seen = false;
          for (const auto& [key, kept] : surveyMap) seen = seen || key == survey.Key;
          // A repeated key keeps the first.
          if (!seen) surveyMap.emplace_back(survey.Key, survey);
        }
        isSyncingSurveys = false;
        SurveyLog("Surveys Synced Successfully");
      },
      [this](ListSurveysFailReason reason, const std::string& text) {
        isSyncingSurveys = false;
        Dbg::LogError("Failed to sync surveys: " + std::to_string(static_cast<int>(reason)) + " - " + text);
      },
      std::nullopt, kSyncPageSize, 1);
}

// Asks only for surveys that are published and fit this app version. With a page size of 50 and
// page 1 the address carries filters.status=1, pageSize=50, pageNumber=1 and
// filters.operating_system=1. Values that are free text are escaped; the numbers need no escaping.
std::string SurveyService::ListSurveysUrl(const std::string& bundleId, int pageSize, int pageNumber) const {
  return panel.baseUrl + "/" + ListSurveysEndpoint + "?filters.bundle_id=" + StringUtils::EscapeQueryValue(bundleId) +
         "&filters.status=" + std::to_string(static_cast<int>(SurveyStatus::Published)) +
         "&filters.version=" + StringUtils::EscapeQueryValue(engine::Engine::Current().application().version) +
         "&pageSize=" + std::to_string(pageSize) + "&pageNumber=" + std::to_string(pageNumber) +
         "&filters.operating_system=" + std::to_string(static_cast<int>(SurveyOS::Android));
}

namespace {

// How AskPanel sends a request; GetReadOnWorker is for replies too large to parse on the main
// thread.
enum class Ask { Get, GetReadOnWorker, Delete };

// Signs and sends one GET or DELETE; the answer comes through the dispatcher.
template <class T>
void AskPanel(backend_http::HttpClient& client, const PanelSettings& panel, Ask ask, const std::string& url,
              std::function<void(const T&)> onSuccess, backend_http::Failure onFailure) {
  engine::Engine& engine = engine::Engine::Current();
  // Scaled by 1000 and rounded to the nearest whole number, not cut: 1.2346 gives 1235.
  const long long now = std::llround(engine.wallClock().Now() * 1000.0);
  client.SettleWithinAFrame(engine.wallClock().manual());
  // Built anew for every request, as the headers depend on the current time.
  auto headers = VelkBackendAuthService::GetAuthHeadersAsync(panel.secretKey, now, panel.tokenPrefix);
  if (ask == Ask::Delete)
    client.Delete<T>(url, std::move(headers), Defaults::DefaultTimeoutInSec, false, std::move(onSuccess),
                     std::move(onFailure));
  else if (ask == Ask::GetReadOnWorker)
    client.GetReadOnWorker<T>(url, std::move(headers), Defaults::DefaultTimeoutInSec, false, std::move(onSuccess),
                              std::move(onFailure));
  else
    client.Get<T>(url, std::move(headers), Defaults::DefaultTimeoutInSec, false, std::move(onSuccess),
                  std::move(onFailure));
}

}  // namespace

// Fetches exactly one page and does not touch surveyMap, so a caller that wants more asks again
// with the next page number. Without a bundle id the running application's own is used.
void SurveyService::ListSurveys(std::function<void(const std::vector<Survey>&)> onSuccess,
                                FailureHandler<ListSurveysFailReason> onFailure, std::optional<std::string> bundleId,
                                int pageSize, int pageNumber) {
  // The lambdas copy this pointer, so they can still read the flag when the service itself is
  // gone.
  auto alive_ = alive;
  // Checks the flag before Later, because Later reads a member of the service. The text is copied
  // into the queued action, which may run after the error object has ended.
  auto fail = [this, alive_, onFailure](ListSurveysFailReason reason, std::string text) {
    if (!*alive_) return;
    Later([onFailure, reason, text] {
      if (onFailure) onFailure(reason, text);
    });
  };
  if (const std::string problem = SettingsProblem(); !problem.empty())
    return fail(ListSurveysFailReason::Unknown, problem);
  // A page of 100 surveys with their questions is over a megabyte: read off the main thread.
  AskPanel<ListSurveyRes>(
      *httpClient, panel, Ask::GetReadOnWorker, ListSurveysUrl(bundleId.value_or(BundleId()), pageSize, pageNumber),
      [this, alive_, onSuccess](const ListSurveyRes& reply) {
        if (!*alive_) return;
        // The surveys are copied, because the reply is only lent to this callback and the action
        // may run later.
        Later([onSuccess, surveys = reply.Surveys] {
          if (onSuccess) onSuccess(surveys);
        });
      },
      [fail](const std::exception& error) { fail(ListSurveysFailReason::Unknown, SurveyFailureText(error)); });
}

// Answers from the synced list where it can and asks the panel otherwise. With force it skips both
// the wait for the sync and the list, which gives the panel's current state of the survey. A
// survey fetched this way is not added to the list.
void SurveyService::GetSurveyByKey(const std::string& key, std::function<void(const Survey&)> onSuccess,
                                   FailureHandler<GetSurveyByKeyFailReason> onFailure, bool force) {
  auto alive_ = alive;
  if (!force) {
    if (isSyncingSurveys) {
      if (mono != nullptr) {
        // Tries again each second until the sync ends: if that takes 2.5 seconds, the calls at 1
        // and 2 seconds wait again and the one at 3 seconds goes on. Without a mono service there
        // is no timer, and the lookup continues at once with the list as it stands.
        mono->DelayedCall(1.0f, engine::Action::From([this, alive_, key, onSuccess, onFailure] {
                            if (*alive_) GetSurveyByKey(key, onSuccess, onFailure, false);
                          }));
        return;
      }
    }
    for (const auto& [listed, survey] : surveyMap)
      if (listed == key) {
        // Hands over a copy, so the handler does not depend on the list staying unchanged.
        Later([onSuccess, survey = survey] {
          if (onSuccess) onSuccess(survey);
        });
        return;
      }
  }
  auto fail = [this, alive_, onFailure](GetSurveyByKeyFailReason reason, std::string text) {
    if (!*alive_) return;
    Later([onFailure, reason, text] {
      if (onFailure) onFailure(reason, text);
    });
  };
  if (const std::string problem = SettingsProblem(); !problem.empty())
    return fail(GetSurveyByKeyFailReason::Unknown, problem);
  const std::string url = panel.baseUrl + "/" + GetSurveyByKeyEndpoint +
                          "?bundle_id=" + StringUtils::EscapeQueryValue(BundleId()) +
                          "&key=" + StringUtils::EscapeQueryValue(key);
  AskPanel<GetSurveyByKeyRes>(
      *httpClient, panel, Ask::Get, url,
      [this, alive_, onSuccess](const GetSurveyByKeyRes& reply) {
        if (!*alive_) return;
        Later([onSuccess, survey = reply.survey] {
          if (onSuccess) onSuccess(survey);
        });
      },
      [fail](const std::exception& error) {
        const BackendException* backend = SurveyBackendError(error);
        // Separates a key the panel does not know from every other failure, such as a network
        // error, which is reported as Unknown with its text.
        if (backend != nullptr && backend->Code() == kNotFoundCode)
          fail(GetSurveyByKeyFailReason::NotFound, "Survey not found");
        else
          fail(GetSurveyByKeyFailReason::Unknown, SurveyFailureText(error));
      });
}

// Looks the survey up by key, then builds the address from its id. A survey that was already
// handled still gets its address; the handled argument leaves the decision to the caller.
void SurveyService::GetSurveyUrl(const std::string& key,
                                 std::function<void(bool handled, const std::string& url)> onSuccess,
                                 FailureHandler<GetSurveyByKeyFailReason> onFailure, bool force) {
  // The handlers of GetSurveyByKey already run on the dispatcher.
  GetSurveyByKey(
      key,
      [this, alive_ = alive, onSuccess](const Survey& survey) {
        // Checked again, because this runs from the dispatcher, some time after GetSurveyByKey
        // made its own check.
        if (!*alive_ || !onSuccess) return;
        const std::string user = userService != nullptr ? userService->GetUserId() : std::string();
        // The page lives under panelBaseUrl, which can differ from the address the requests go to.
        // For survey S1 and user U1 the path is /surveys/fill/S1/U1/ followed by the attribution
        // id, or by nothing when there is none.
        onSuccess(IsSurveyDeepLinkCalledBefore(survey.Id),
                  panelBaseUrl + "/surveys/fill/" + survey.Id + "/" + user + "/" + AttributionId());
      },
      std::move(onFailure), force);
}

// Gives nothing both while the sync runs and when every listed survey was handled, so an empty
// result alone does not mean that the player is done.
std::optional<Survey> SurveyService::GetFirstNonCompletedSurveyOnTheList() const {
  if (isSyncingSurveys) return std::nullopt;
  for (const auto& [key, survey] : surveyMap)
    if (!IsSurveyDeepLinkCalledBefore(survey.Id)) return survey;
  return std::nullopt;
}

// Goes from the cheapest check to the dearest: the saved records, then the three ids in the link
// against this install, then the panel. A link made for another app, user or attribution id fails
// as Invalid without a request. This method saves nothing; the caller records the outcome.
void SurveyService::ValidateSurveyCompletion(const SurveyDeepLinkData& data, std::function<void()> onSuccess,
                                             FailureHandler<ValidateSurveyCompletionFailReason> onFailure) {
  auto alive_ = alive;
  auto fail = [this, alive_, onFailure](ValidateSurveyCompletionFailReason reason, std::string text) {
    if (!*alive_) return;
    Later([onFailure, reason, text] {
      if (onFailure) onFailure(reason, text);
    });
  };
  using Reason = ValidateSurveyCompletionFailReason;
  if (IsSurveyDeepLinkCalledBefore(data.SurveyId)) return fail(Reason::AlreadyCompleted, "Survey is already completed");
  const std::string bundle = BundleId();
  const std::string user = userService != nullptr ? userService->GetUserId() : std::string();
  const std::string attribution = AttributionId();
  if (data.BundleId != bundle) return fail(Reason::Invalid, "Bundle id is invalid");
  if (data.UserId != user) return fail(Reason::Invalid, "User id is invalid");
  if (data.AppsflyerId != attribution) return fail(Reason::Invalid, "Appsflyer id is invalid");
  if (const std::string problem = SettingsProblem(); !problem.empty()) return fail(Reason::Unknown, problem);
  // The ids sent are this install's own, which equal the link's after the checks above; only the
  // survey id and the proof come from the link.
  const std::string url =
      panel.baseUrl + "/" + ValidateSurveyCompletionEndpoint + "?bundle_id=" + StringUtils::EscapeQueryValue(bundle) +
      "&survey_id=" + StringUtils::EscapeQueryValue(data.SurveyId) + "&user_id=" + StringUtils::EscapeQueryValue(user) +
      "&appsflyer_id=" + StringUtils::EscapeQueryValue(attribution) +
      "&token=" + StringUtils::EscapeQueryValue(data.Token) +
      "&signature=" + StringUtils::EscapeQueryValue(data.Signature);
  AskPanel<ValidateSurveyCompletionRes>(
      *httpClient, panel, Ask::Get, url,
      [this, alive_, onSuccess, fail](const ValidateSurveyCompletionRes& reply) {
        if (!*alive_) return;
        // IsValid starts as false, so a reply without a boolean is_valid counts as a refusal and
        // not as a success.
        if (!reply.IsValid) return fail(Reason::Invalid, "Survey completion is invalid");
        Later([onSuccess] {
          if (onSuccess) onSuccess();
        });
      },
      [fail](const std::exception& error) { fail(Reason::Unknown, SurveyFailureText(error)); });
}

// Withdraws this user's answer on the panel and then forgets the local record. On failure,
// NotFound included, the local record stays.
void SurveyService::DeleteSurveyAnswerByParticipant(
    const std::string& surveyId, std::function<void()> onSuccess,
    FailureHandler<DeleteSurveyAnswerByParticipantFailReason> onFailure) {
  auto alive_ = alive;
  using Reason = DeleteSurveyAnswerByParticipantFailReason;
  auto fail = [this, alive_, onFailure](Reason reason, std::string text) {
    if (!*alive_) return;
    Later([onFailure, reason, text] {
      if (onFailure) onFailure(reason, text);
    });
  };
  if (const std::string problem = SettingsProblem(); !problem.empty()) return fail(Reason::Unknown, problem);
  const std::string user = userService != nullptr ? userService->GetUserId() : std::string();
  const std::string url = panel.baseUrl + "/" + DeleteSurveyAnswerByParticipantEndpoint +
                          "?survey_id=" + StringUtils::EscapeQueryValue(surveyId) +
                          "&participant_id=" + StringUtils::EscapeQueryValue(user) +
                          "&participant_appsflyer_id=" + StringUtils::EscapeQueryValue(AttributionId());
  AskPanel<backend_http::BaseResponse>(
      *httpClient, panel, Ask::Delete, url,
      [this, alive_, surveyId, onSuccess](const backend_http::BaseResponse&) {
        if (!*alive_) return;
        // Removed before the success handler is queued, so the handler already finds the survey
        // without its record.
        RemoveSurveyDeepLinkData(surveyId);
        Later([onSuccess] {
          if (onSuccess) onSuccess();
        });
      },
      [fail](const std::exception& error) {
        const BackendException* backend = SurveyBackendError(error);
        if (backend != nullptr && backend->Code() == kNotFoundCode)
          fail(Reason::NotFound, "Survey answer not found");
        else
          fail(Reason::Unknown, SurveyFailureText(error));
      });
}

// Runs for links of every kind, so it first logs and then drops whatever is not a direct survey
// link. The result of the others is saved under the survey id and, once checked, announced through
// one of the two events.
void SurveyService::OnDeepLinkReceived(bool isDirect, const std::string& key, const LinkParameters& parameters) {
  SurveyDeepLinkData record = SurveyDeepLinkData::FromParameters(parameters);
  // The proof stays out of the log, and so do other links' values (a redeem
  // code is worth its rewards).
  SurveyLog("IsDirectDeepLink: " + std::string(isDirect ? "True" : "False") + ", DeepLinkKey: " + key +
            ", DeepLinkData: " + (key == DeepLinkKey ? record.GetPublicEventData().dump() : std::string("{}")));
  if (!isDirect || key != DeepLinkKey) return;
  if (!parameters.contains("deep_link_sub2")) {
    // Without an id there is nothing to keep it under.
    SurveyLog("Survey Id is not found in deep link data");
    return;
  }
  if (!record.IsDeepLinkDataValid) {
    // Kept as neither valid nor validated; the panel is not asked and no event is raised.
    AddSurveyDeepLinkData(record.Settled());
    SurveyLog("Deep Link Data is not valid");
    return;
  }
  // Both handlers hold their own copy of the record, because the reply comes after this method has
  // returned; mutable lets them set the flag on that copy.
  ValidateSurveyCompletion(
      record,
      [this, record]() mutable {
        SurveyLog("Survey completion is valid");
        record.IsValidated = true;
        // Saved first, so subscribers and the analytics event come after the record is in place.
        // The saved and the tracked forms leave out the proof.
        AddSurveyDeepLinkData(record.Settled());
        if (analyticsService != nullptr)
          analyticsService->TrackCustomEvent(SurveyCompletedEvent, record.GetPublicEventData(),
                                             AnalyticsEventType::Standard);
        // Subscribers get the full record, token and signature included, so they should log only
        // its public form.
        OnSurveyCompleteValidated.Raise(record);
      },
      [this, record](ValidateSurveyCompletionFailReason reason, const std::string& text) mutable {
        SurveyLog("Failed to validate survey completion: " + std::to_string(static_cast<int>(reason)) + " - " + text);
        record.IsValidated = false;
        // An AlreadyCompleted link must not be saved, as its unvalidated record would replace the
        // one kept earlier. Invalid and Unknown are both saved as not validated; the failure event
        // is raised for all three.
        if (reason != ValidateSurveyCompletionFailReason::AlreadyCompleted) AddSurveyDeepLinkData(record.Settled());
        OnSurveyCompleteValidationFailed.Raise(record, reason, text);
      });
}
