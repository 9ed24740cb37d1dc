/*
 * Filters the deep links that the attribution client reports, stores them by key and announces
 * them, and passes invite-link requests to the same client. Init comes first: it sets the store
 * and the client, loads the stored links, then subscribes and starts the client. An accepted link
 * goes through HandleDeepLink into deepLinkData, from there to the store, and only then out as an
 * event. Without a client the stored links can still be read, but a link request fails at once.
 */
#include "services/ads/attribution/AppsflyerMono.h"

#include <algorithm>

#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/engine/Log.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/ads/analytics/AnalyticsSettings.h"
#include "services/ads/attribution/DeepLinkSettings.h"

namespace {

constexpr const char* kSubParameterPrefix = "deep_link_sub";

// An exact, case-sensitive match; an empty list accepts nothing.
bool Listed(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The record as the game writes it: key to a list of objects of texts.
bool ReadRecord(const Json& stored, AppsflyerMono::DeepLinks& out) {
  if (!stored.is_object()) return false;
  // Filled aside and moved out at the end, so a failure leaves `out` untouched. One wrong type
  // rejects the whole record: {"promo":[{"deep_link_sub1":"7"}]} reads as one link under "promo",
  // but with the number 7 in place of "7" nothing is read.
  AppsflyerMono::DeepLinks read;
  for (const auto& [key, links] : stored.items()) {
    if (!links.is_array()) return false;
    auto& list = read[key];
    for (const Json& link : links) {
      if (!link.is_object()) return false;
      AppsflyerMono::LinkParameters parameters;
      for (const auto& [name, value] : link.items()) {
        if (!value.is_string()) return false;
        parameters[name] = value.get<std::string>();
      }
      list.push_back(std::move(parameters));
    }
  }
  out = std::move(read);
  return true;
}

}  // namespace

void AppsflyerMono::Init(ICorePersistenceService* persistence, attribution::AttributionClient* attributionClient) {
  corePersistence = persistence;
  client = attributionClient;
  // Set before the client is checked, so IsInitialized is true even when there is none.
  initialized = true;
  // Loaded before the client starts, so a link that arrives at once is added to the stored ones;
  // loading later would clear it.
  LoadRecord();
  const AnalyticsSettings* settings = AnalyticsSettings::Instance();
  // The key itself never reaches the log.
  if (!settings || settings->appsflyerDevKey.empty())
    Dbg::Log("Appsflyer id is missing", "FF0000");
  else
    Dbg::Log("Initializing the attribution adapter");
  // Without these settings HandleDeepLink drops direct links but still accepts deferred ones.
  deepLinkSettings = DeepLinkSettings::Instance();
  if (deepLinkSettings == nullptr)
    engine::Log::Error("Could not find Velk DeepLink Settings at Resources/VelkDeepLinkSettings");
  if (!client) {
    Dbg::Log("No attribution service is configured; attribution events stay in the game");
    return;
  }
  client->Init();
  // Subscribed before Start, so a link reported during the start has a handler.
  client->OnDeepLink([this](const attribution::DeepLink& link) { HandleDeepLink(&link); });
  client->Start();
}

void AppsflyerMono::LoadRecord() {
  deepLinkData.clear();
  if (corePersistence == nullptr) return;
  // A missing record stays unwritten until a link arrives.
  if (!corePersistence->Has(DeepLinkDataKey)) {
    Dbg::Log("No deep links are stored yet", LogColor);
    return;
  }
  const Json stored = corePersistence->GetValue(DeepLinkDataKey, Json::object());
  if (ReadRecord(stored, deepLinkData)) return;
  // Kept aside before anything is written over it.
  engine::Log::Warning(std::string("The stored \"") + DeepLinkDataKey +
                       "\" is not a deep-link record; it is kept as \"" + DeepLinkDataKey +
                       ".corrupt\" and the links start empty");
  // Stored as one text, whatever its shape was. The main key stays as it is until the next
  // accepted link overwrites it in WriteRecord; until then each load repeats this step.
  corePersistence->SetValue(std::string(DeepLinkDataKey) + ".corrupt", Json(stored.dump()));
  corePersistence->Save(true);
  deepLinkData.clear();
}

void AppsflyerMono::WriteRecord() {
  if (corePersistence == nullptr) return;
  Json record = Json::object();
  for (const auto& [key, links] : deepLinkData) {
    Json list = Json::array();
    for (const LinkParameters& parameters : links) list.push_back(Json(parameters));
    record[key] = std::move(list);
  }
  corePersistence->SetValue(DeepLinkDataKey, record);
  corePersistence->Save(true);
}

void AppsflyerMono::HandleDeepLink(const attribution::DeepLink* result) {
  if (result == nullptr) {
    Dbg::Log("OnDeepLink.args is null", LogColor);
    return;
  }
  Dbg::Log("DeepLinkEventsArgs.status: " + result->status, LogColor);
  if (result->status != "found") return;
  const bool isDirect = !result->isDeferred;
  Dbg::Log(isDirect ? "Direct DeepLink" : "Deferred DeepLink", LogColor);
  if (isDirect) {
    // Only the game's own campaigns may open it; a deferred link brought the install and always counts.
    if (deepLinkSettings == nullptr || !Listed(deepLinkSettings->mediaSources, result->mediaSource) ||
        !Listed(deepLinkSettings->campaigns, result->campaign))
      return;
  }
  const std::string& key = result->deepLinkValue;
  Dbg::Log("DeepLinkKey: " + key, LogColor);
  if (key.empty()) return;
  LinkParameters parameters;
  for (const auto& [name, value] : result->parameters) {
    // By name only: a value may be a redeem code, a survey token or a signature.
    Dbg::Log(name + ": (set)", LogColor);
    // Finding the prefix at position 0 means the name starts with it: "deep_link_sub1" is kept,
    // "my_deep_link_sub1" is not.
    if (name.rfind(kSubParameterPrefix, 0) == 0) parameters[name] = value;
  }
  std::vector<LinkParameters>& links = deepLinkData[key];
  links.push_back(parameters);
  // With 101 links, end() - 100 points at the second, so just the first is erased.
  if (links.size() > kMaxLinksPerKey) links.erase(links.begin(), links.end() - kMaxLinksPerKey);
  WriteRecord();
  // Raised after the write, so a listener that reads DeepLinkData finds this link last under its
  // key.
  OnDeepLinkReceived.Raise(isDirect, key, parameters);
}

void AppsflyerMono::SetLink(const std::string& templateId) { linkTemplate = templateId; }

void AppsflyerMono::GenerateLink(const LinkParameters& parameters) {
  auto fail = [this](const std::string& error) {
    Dbg::Log("linkFailure: " + error, LogColor);
    OnLinkGeneratedFailure.Raise(error);
  };
  // This failure is raised before GenerateLink returns, so listeners must be added before the
  // call.
  if (client == nullptr) {
    fail("no attribution service is configured");
    return;
  }
  client->GenerateInviteLink(
      linkTemplate, parameters,
      [this](const std::string& link) {
        Dbg::Log("linkGenerated: " + link, LogColor);
        OnLinkGenerated.Raise(link);
      },
      fail);
}
