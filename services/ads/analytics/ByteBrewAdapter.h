#pragma once

#include <string>

#include "services/ads/analytics/AbstractAnalyticsAdapter.h"

class IMonoService;
namespace analytics_sdk {
class EventSdkClient;
}  // namespace analytics_sdk

// The adapter of the second analytics SDK: every custom event it accepts
// and every milestone goes out as a custom event. Without a client it sends
// nothing.
class ByteBrewAdapter final : public AbstractAnalyticsAdapter {
 public:
  ByteBrewAdapter(IMonoService* monoService, AnalyticsEventType supportedEventTypes,
                  analytics_sdk::EventSdkClient* client = nullptr)
      : AbstractAnalyticsAdapter(supportedEventTypes), monoService(monoService), client(client) {}

  void Initialize(IAnalyticsService* analyticsService) override;
  void TrackCustomEvent(const std::string& eventName, const Json& eventData, const PayloadRegistry& eventPayloadData,
                        const PayloadRegistry& payloadData) override;
  void TrackMMPEvent(const std::string& eventName) override;

 private:
  IMonoService* monoService;
  analytics_sdk::EventSdkClient* client;
};
