/*
 * Keeps one record for each redeem code that arrives by deep link and follows it from receipt
 * through validation to claim. OnInit loads the saved records and then replays links the
 * attribution object already holds; later links arrive through the subscription. Both routes end
 * in OnDeepLinkReceived, which refuses or stores the link and raises OnRedeemCodeReceived for a
 * good one. Every later change to a record rewrites the whole map in the core persistence, so
 * memory and the stored value stay in step.
 */
#include "services/engagement/redeem_codes/RedeemCodeService.h"

#include <stdexcept>

#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/AnalyticsEventType.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/ads/attribution/AppsflyerMono.h"

namespace {

void RedeemLog(const std::string& text) { Dbg::Log(text, RedeemCodeService::LogColor); }

// A code is worth its rewards to whoever reads it: the log never shows one.
Json WithoutCode(Json data) {
  // The code goes by one name in a record and another in a link, so both are removed. The argument
  // is a copy; the caller's data keeps its code.
  data.erase("redeem_code");
  data.erase("deep_link_sub2");
  return data;
}

}  // namespace

RedeemCodeDeepLinkData RedeemCodeDeepLinkData::FromParameters(bool isDirect,
                                                              const std::map<std::string, std::string>& parameters) {
  RedeemCodeDeepLinkData data;
  data.IsDirect = isDirect;
  const auto bundle = parameters.find("deep_link_sub1");
  const auto code = parameters.find("deep_link_sub2");
  if (bundle != parameters.end()) data.BundleId = bundle->second;
  if (code != parameters.end()) data.RedeemCode = code->second;
  // Presence alone decides. A link with a code but no bundle id still keeps the code, which lets
  // OnDeepLinkReceived store it as refused.
  data.IsDeepLinkDataValid = bundle != parameters.end() && code != parameters.end();
  return data;
}

RedeemCodeDeepLinkData RedeemCodeDeepLinkData::FromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("a redeem-code record is not an object");
  RedeemCodeDeepLinkData data;
  // A missing field takes its default, but one of the wrong type throws, and LoadMap then rejects
  // the whole stored map.
  data.BundleId = json.value("bundle_id", "");
  data.RedeemCode = json.value("redeem_code", "");
  data.IsDirect = json.value("is_direct", false);
  data.IsDeepLinkDataValid = json.value("is_deep_link_data_valid", false);
  // Null or a missing value leaves IsValidated empty, meaning undecided, which matches what ToJson
  // writes.
  if (const auto v = json.find("is_validated"); v != json.end() && v->is_boolean()) data.IsValidated = v->get<bool>();
  data.IsClaimed = json.value("is_claimed", false);
  return data;
}

Json RedeemCodeDeepLinkData::ToJson() const {
  Json out = Json::object();
  out["bundle_id"] = BundleId;
  out["redeem_code"] = RedeemCode;
  out["is_direct"] = IsDirect;
  out["is_deep_link_data_valid"] = IsDeepLinkDataValid;
  out["is_validated"] = IsValidated ? Json(*IsValidated) : Json(nullptr);
  out["is_claimed"] = IsClaimed;
  return out;
}

// Splits the three-state IsValidated into two plain booleans: undecided gives is_validated_is_null
// true and is_validated false, while refused gives false for both.
Json RedeemCodeDeepLinkData::GetEventData() const {
  Json out = Json::object();
  out["bundle_id"] = BundleId;
  out["redeem_code"] = RedeemCode;
  out["is_direct"] = IsDirect;
  out["is_deep_link_data_valid"] = IsDeepLinkDataValid;
  out["is_validated_is_null"] = !IsValidated.has_value();
  out["is_validated"] = IsValidated.value_or(false);
  out["is_claimed"] = IsClaimed;
  return out;
}

RedeemCodeService::RedeemCodeService(ICorePersistenceService* persistence, IAnalyticsService* analytics)
    : corePersistence(persistence), analyticsService(analytics) {}

void RedeemCodeService::OnInit() {
  try {
    if (analyticsService != nullptr)
      appsflyerAnalyticsAdapter = analyticsService->GetAdapter<AppsflyerAnalyticsAdapter>();
  } catch (const std::out_of_range&) {
    // A build without attribution receives no links.
    appsflyerAnalyticsAdapter = nullptr;
  }
  if (appsflyerAnalyticsAdapter != nullptr) appsflyerMono = appsflyerAnalyticsAdapter->GetAppsflyerMono();
  if (appsflyerMono != nullptr) {
    // Kept as a member because OnDestroy needs the same handler to unsubscribe.
    deepLinkHandler = decltype(deepLinkHandler)(this, &RedeemCodeService::OnDeepLinkReceived);
    appsflyerMono->OnDeepLinkReceived.Subscribe(deepLinkHandler);
  }
  // Must come before the replay below: without the saved records, every held link would look new
  // and be announced again.
  LoadMap();
  if (appsflyerMono != nullptr) {
    const auto& stored = appsflyerMono->DeepLinkData();
    if (const auto found = stored.find(DeepLinkKey); found != stored.end()) {
      for (const LinkParameters& link : found->second) {
        Json shown = Json::object();
        for (const auto& [name, value] : link) shown[name] = value;
        RedeemLog("Deep Link Data: " + WithoutCode(shown).dump());
        const auto code = link.find("deep_link_sub2");
        // Held links without a code are dropped here. One with a code but no bundle id goes on and
        // is stored as refused. Replayed links count as deferred, hence the false.
        if (code == link.end())
          RedeemLog("Redeem code is not found in deep link data");
        else if (IsRedeemCodeDeepLinkCalledBefore(code->second))
          RedeemLog("Redeem code is already called before");
        else
          OnDeepLinkReceived(false, DeepLinkKey, link);
      }
    }
  }
  Status = ServiceStatus::INITIALIZED;
}

void RedeemCodeService::OnDestroy() {
  if (appsflyerMono != nullptr) appsflyerMono->OnDeepLinkReceived.Unsubscribe(deepLinkHandler);
  appsflyerMono = nullptr;
  Status = ServiceStatus::DESTROYED;
}

void RedeemCodeService::LoadMap() {
  // Cleared first, so a missing or unreadable value leaves an empty map.
  redeemCodeDeepLinkDataMap.clear();
  if (corePersistence == nullptr || !corePersistence->Has(RedeemCodeDeepLinkDataMapKey)) return;
  const Json stored = corePersistence->GetValue(RedeemCodeDeepLinkDataMapKey, Json::object());
  try {
    if (!stored.is_object()) throw std::runtime_error("not an object");
    // Records are gathered in a local list and moved over only when all were read; one bad record
    // therefore never leaves the map half filled.
    std::vector<std::pair<std::string, RedeemCodeDeepLinkData>> read;
    for (auto it = stored.begin(); it != stored.end(); ++it)
      read.emplace_back(it.key(), RedeemCodeDeepLinkData::FromJson(it.value()));
    redeemCodeDeepLinkDataMap = std::move(read);
  } catch (const std::exception& e) {
    // Kept aside before the next write puts a fresh map in its place.
    Dbg::LogWarning(std::string("The stored redeem codes cannot be read (") + e.what() + "); they are kept as \"" +
                    RedeemCodeDeepLinkDataMapCorruptKey + "\" and none count");
    corePersistence->SetValue(RedeemCodeDeepLinkDataMapCorruptKey, Json(stored.dump()));
  }
}

void RedeemCodeService::WriteMap() {
  if (corePersistence == nullptr) return;
  Json out = Json::object();
  for (const auto& [code, record] : redeemCodeDeepLinkDataMap) out[code] = record.ToJson();
  corePersistence->SetValue(RedeemCodeDeepLinkDataMapKey, out);
}

void RedeemCodeService::Send(const char* event, const RedeemCodeDeepLinkData& record) {
  if (analyticsService != nullptr)
    analyticsService->TrackCustomEvent(event, record.GetEventData(), AnalyticsEventType::Standard);
}

// The pointer leads into the vector, so it holds only until a record is added or removed.
RedeemCodeDeepLinkData* RedeemCodeService::Find(const std::string& code) {
  for (auto& [key, record] : redeemCodeDeepLinkDataMap)
    if (key == code) return &record;
  return nullptr;
}

bool RedeemCodeService::IsRedeemCodeDeepLinkCalledBefore(const std::string& code) const {
  for (const auto& [key, record] : redeemCodeDeepLinkDataMap)
    if (key == code) return true;
  return false;
}

// Replaces the record in place or appends a new one, which keeps codes unique in the map.
void RedeemCodeService::Store(const RedeemCodeDeepLinkData& record) {
  if (RedeemCodeDeepLinkData* kept = Find(record.RedeemCode))
    *kept = record;
  else
    redeemCodeDeepLinkDataMap.emplace_back(record.RedeemCode, record);
  WriteMap();
}

// A code is accepted once. The check for a known code comes before the bundle check, so a code
// first seen with another application's id is stored as refused, and a later link with the right
// id stops at "already called before" until the record is removed.
void RedeemCodeService::OnDeepLinkReceived(bool isDirect, const std::string& key, const LinkParameters& parameters) {
  // Another kind's values are its own secrets (a survey link's proof), so
  // only this kind's are shown, without the code.
  Json shown = Json::object();
  if (key == DeepLinkKey)
    for (const auto& [name, value] : parameters) shown[name] = value;
  RedeemLog("IsDirectDeepLink: " + std::string(isDirect ? "True" : "False") + ", DeepLinkKey: " + key +
            ", DeepLinkData: " + WithoutCode(shown).dump());
  if (key != DeepLinkKey) return;
  RedeemCodeDeepLinkData record = RedeemCodeDeepLinkData::FromParameters(isDirect, parameters);
  if (!record.IsDeepLinkDataValid) {
    record.IsValidated = false;
    RedeemLog("Deep Link Data is not valid");
    // Without a code there is nothing to file the record under. A known code keeps its record, so
    // a broken link cannot overwrite a good or claimed one.
    if (parameters.contains("deep_link_sub2") && !IsRedeemCodeDeepLinkCalledBefore(record.RedeemCode)) Store(record);
    return;
  }
  if (IsRedeemCodeDeepLinkCalledBefore(record.RedeemCode)) {
    RedeemLog("Redeem code is already called before");
    return;
  }
  if (record.BundleId != engine::Engine::Current().application().identifier) {
    record.IsValidated = false;
    Store(record);
    RedeemLog("Bundle id is not valid");
    return;
  }
  // Stored before the event is raised, so a listener that calls SetValidationResult or
  // ClaimRedeemCode at once finds the record. Sending first also keeps the received event ahead of
  // the validated one.
  Store(record);
  Send(RedeemCodeReceivedEvent, record);
  OnRedeemCodeReceived.Raise(record);
}

std::vector<RedeemCodeDeepLinkData> RedeemCodeService::GetNotClaimedNotInvalidRedeemCodeDeepLinkData(
    bool isDirect) const {
  std::vector<RedeemCodeDeepLinkData> pending;
  // An empty optional differs from false, so undecided and validated codes both pass and only
  // refused ones are left out. The results are copies; changes must go through SetValidationResult
  // or ClaimRedeemCode.
  for (const auto& [code, r] : redeemCodeDeepLinkDataMap)
    if (r.IsDeepLinkDataValid && !r.IsClaimed && r.IsValidated != false && r.IsDirect == isDirect) pending.push_back(r);
  return pending;
}

void RedeemCodeService::SetValidationResult(const std::string& code, bool result) {
  RedeemCodeDeepLinkData* r = Find(code);
  if (r == nullptr) {
    RedeemLog("Redeem code is not found in deep link data");
    return;
  }
  // A false result takes the code off the pending list but keeps its record, so the same link is
  // not treated as new. The event is sent for either result.
  r->IsValidated = result;
  WriteMap();
  Send(RedeemCodeValidatedEvent, *r);
}

void RedeemCodeService::ClaimRedeemCode(const std::string& code) {
  RedeemCodeDeepLinkData* r = Find(code);
  if (r == nullptr) {
    RedeemLog("Redeem code is not found in deep link data");
    return;
  }
  // A claim implies validation, so it also settles a code that was still undecided.
  r->IsValidated = true;
  r->IsClaimed = true;
  WriteMap();
  Send(RedeemCodeClaimedEvent, *r);
}

void RedeemCodeService::RemoveRedeemCodeDeepLinkData(const std::string& code) {
  for (auto it = redeemCodeDeepLinkDataMap.begin(); it != redeemCodeDeepLinkDataMap.end(); ++it)
    if (it->first == code) {
      // Erasing invalidates the iterator, so the loop must end here; codes are unique, so nothing
      // further could match. An unknown code causes no write.
      redeemCodeDeepLinkDataMap.erase(it);
      WriteMap();
      return;
    }
}
