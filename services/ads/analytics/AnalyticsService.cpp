/*
 * Sends each event to the adapters whose supported types cover it, along with two registries of
 * payload fields, and keeps a running event number in the persistence service. Fields are stored
 * as functions, so one registered at start still reports the state at the time of an event. OnInit
 * depends on its order: adapters may register fields of their own, the built-in fields follow, and
 * the session manager comes last because creating it may already send an event that needs them.
 */
#include "services/ads/analytics/AnalyticsService.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <exception>
#include <utility>

#include "framework/settings/CoreSettings.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Guid.h"
#include "framework/utils/TypeName.h"
#include "platform/engine/Engine.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/AnalyticsFlattening.h"
#include "services/ads/analytics/AnalyticsSettings.h"
#include "services/ads/att/IAttService.h"
#include "services/engagement/time/TimeService.h"

namespace {

bool Registered(const PayloadRegistry& registry, const std::string& key) {
  return std::any_of(registry.begin(), registry.end(), [&](const auto& entry) { return entry.first == key; });
}

// The first registration of a key wins and a later one is dropped without a log line. The provider
// is called once right here for the log, so whatever it reads must be ready by now. An empty
// provider is still stored, only without a logged value.
void AddOnce(PayloadRegistry& registry, const char* logPrefix, const std::string& key, PayloadProvider provider) {
  if (Registered(registry, key)) return;
  std::string line = logPrefix + key + " ";
  if (provider) AppendValueText(provider(), line);
  Dbg::Log(line + "]");
  registry.emplace_back(key, std::move(provider));
}

void LogFailure(const IAnalyticsAdapter& adapter, const std::string& eventName, const std::exception& e) {
  Dbg::LogError("The analytics adapter " + SimpleTypeName(typeid(adapter)) + " failed on \"" + eventName +
                "\": " + e.what());
}

// The whole text has to be a decimal int32_t: "120" gives 120, while "120b", an empty text or a
// number too large gives 0.
int32_t BuildNumber() {
  const CoreSettings* core = CoreSettings::Instance();
  if (!core) return 0;
  const std::string& text = core->buildNumber;
  int32_t number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  return ec == std::errc() && end == text.data() + text.size() ? number : 0;
}

// The local zone's name at this moment, as the device's clock gives it.
std::string LocalZoneName() {
  const auto now = static_cast<std::time_t>(engine::Engine::Current().wallClock().Now());
  std::tm local{};
  if (!localtime_r(&now, &local) || !local.tm_zone) return "UTC";
  return local.tm_zone;
}

}  // namespace

AnalyticsService::AnalyticsService(ICorePersistenceService* persistence, IAttService* att, IMonoService* mono,
                                   AnalyticsAdapterMap adapterMap)
    : settings(AnalyticsSettings::Instance()),
      adapters(std::move(adapterMap)),
      corePersistence(persistence),
      monoService(mono),
      attService(att) {
  if (!settings) Dbg::LogError("Could not find Velk Analytics Settings at Resources/VelkAnalyticsSettings");
  // With nothing saved the count starts at 1; otherwise it goes on from the stored number, which
  // is that of the next event.
  if (corePersistence) eventIndex = corePersistence->Get(EVENT_INDEX, int32_t{1});
}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::OnInit() {
  for (const auto& entry : adapters.Entries()) entry.second->Initialize(this);
  AddBuiltInAppPayload();
  sessionManager = std::make_unique<SessionManager>(corePersistence, this, monoService);
  Status = ServiceStatus::INITIALIZED;
}

void AnalyticsService::AddBuiltInAppPayload() {
  const engine::Application& app = engine::Engine::Current().application();
  AddToAppPayload(EVENT_INDEX, [this] { return Json(eventIndex); });
  AddToAppPayload("e_u_id", [] { return Json(NewGuid()); });
  // The product name, version, identifier and build number are copied into their providers now and
  // stay fixed, unlike the fields that ask the clock or the service on each call.
  AddToAppPayload("app_name", [name = app.productName] { return Json(name); });
  AddToAppPayload("app_version", [version = app.version] { return Json(version); });
  AddToAppPayload("bundle_id", [id = app.identifier] { return Json(id); });
  AddToAppPayload("build_no", [build = BuildNumber()] { return Json(build); });
  AddToAppPayload("platform", [] { return Json("android"); });
  AddToAppPayload("is_prod", [] { return Json(true); });
  AddToAppPayload("att_status", [this] {
    return Json(AttStatusName(attService ? attService->GetAuthorizationTrackingStatus() : AttStatus::NOT_DETERMINED));
  });
  AddToAppPayload("local_timestamp", [] { return Json(AnalyticsDateText(TimeService::DeviceLocalNow())); });
  AddToAppPayload("utc_timestamp", [] {
    return Json(AnalyticsDateText(DateTime::FromUnixSeconds(engine::Engine::Current().wallClock().Now())));
  });
  AddToAppPayload("user_tz", [] { return Json(LocalZoneName()); });
}

void AnalyticsService::OnDestroy() {
  if (sessionManager) sessionManager->OnDestroy();
  sessionManager.reset();
  Status = ServiceStatus::DESTROYED;
}

// The event number moves once per call, however many adapters took the event or failed on it. Null
// data reaches the adapters as an empty object.
void AnalyticsService::TrackCustomEvent(const std::string& eventName, const Json& eventData, AnalyticsEventType type) {
  static const Json kEmpty = Json::object();
  const Json& data = eventData.is_null() ? kEmpty : eventData;
  for (const auto& entry : adapters.Entries()) {
    IAnalyticsAdapter& adapter = *entry.second;
    if (!Covers(adapter.GetSupportedEventTypes(), type)) continue;
    // One broken destination must not keep the event from the others.
    try {
      // App fields go third and game fields fourth; both have the same type, so swapping them
      // would still compile.
      adapter.TrackCustomEvent(eventName, data, appPayloadData, gamePayloadData);
    } catch (const std::exception& e) {
      LogFailure(adapter, eventName, e);
    }
  }
  // At the largest int32_t the number stays put, since incrementing it would overflow; events
  // still go out, all with that number. Below it, event 7 leaves 8 stored, and a restart goes on
  // with 8.
  if (eventIndex == kLastEventIndex) return;
  ++eventIndex;
  if (corePersistence) corePersistence->Set(EVENT_INDEX, eventIndex);
}

// Milestones go to every adapter without a type check, carry only their name and leave the event
// number alone.
void AnalyticsService::TrackMMPEvent(const std::string& eventName) {
  for (const auto& entry : adapters.Entries()) {
    try {
      entry.second->TrackMMPEvent(eventName);
    } catch (const std::exception& e) {
      LogFailure(*entry.second, eventName, e);
    }
  }
  Dbg::Log("Send MMP => [Name : " + eventName + "]");
}

void AnalyticsService::AddToGamePayload(const std::string& key, PayloadProvider provider) {
  AddOnce(gamePayloadData, "Game Event Payload added=> [", key, std::move(provider));
}

void AnalyticsService::AddToAppPayload(const std::string& key, PayloadProvider provider) {
  AddOnce(appPayloadData, "App Event Payload added=> [", key, std::move(provider));
}

// Game fields come first and win over app fields of the same key: game a, b and app b, c give a,
// b, c, with b from the game.
PayloadRegistry AnalyticsService::GetAllPayload() {
  PayloadRegistry all = gamePayloadData;
  for (const auto& entry : appPayloadData)
    if (!Registered(gamePayloadData, entry.first)) all.push_back(entry);
  return all;
}
