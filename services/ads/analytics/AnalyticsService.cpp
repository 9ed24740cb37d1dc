#include "services/ads/analytics/AnalyticsService.h"

#include <algorithm>
#include <utility>

#include "framework/utils/Dbg.h"
#include "services/ads/analytics/AnalyticsSettings.h"

namespace {

void AddOnce(PayloadRegistry& registry, const std::string& key, PayloadProvider provider) {
  const bool known =
      std::any_of(registry.begin(), registry.end(), [&](const auto& entry) { return entry.first == key; });
  if (!known) registry.emplace_back(key, std::move(provider));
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
}

void AnalyticsService::OnInit() {
  for (const auto& entry : adapters.Entries()) entry.second->Initialize(this);
  Status = ServiceStatus::INITIALIZED;
}

void AnalyticsService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void AnalyticsService::TrackCustomEvent(const std::string& eventName, const Json& eventData, AnalyticsEventType type) {
  const Json data = eventData.is_null() ? Json::object() : eventData;
  for (const auto& entry : adapters.Entries()) {
    IAnalyticsAdapter& adapter = *entry.second;
    if (Covers(adapter.GetSupportedEventTypes(), type))
      adapter.TrackCustomEvent(eventName, data, appPayloadData, gamePayloadData);
  }
}

void AnalyticsService::TrackMMPEvent(const std::string& eventName) {
  for (const auto& entry : adapters.Entries()) entry.second->TrackMMPEvent(eventName);
}

void AnalyticsService::AddToGamePayload(const std::string& key, PayloadProvider provider) {
  AddOnce(gamePayloadData, key, std::move(provider));
}

void AnalyticsService::AddToAppPayload(const std::string& key, PayloadProvider provider) {
  AddOnce(appPayloadData, key, std::move(provider));
}
