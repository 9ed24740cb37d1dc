/*
 * Forwards events to the event SDK client as flat values, and milestones as events with no values;
 * with no client, Initialize logs that and the tracking calls return silently.
 */
#include "services/ads/analytics/ByteBrewAdapter.h"

#include <utility>

#include "framework/utils/Dbg.h"
#include "platform/analytics/EventSdkClient.h"
#include "services/ads/analytics/AnalyticsFlattening.h"

void ByteBrewAdapter::Initialize(IAnalyticsService*) {
  if (!client) {
    Dbg::Log("No analytics service is configured; analytics events stay in the game");
    return;
  }
  client->Init();
}

void ByteBrewAdapter::TrackCustomEvent(const std::string& eventName, const Json& eventData,
                                       const PayloadRegistry& eventPayloadData, const PayloadRegistry& payloadData) {
  if (!client) return;
  // Game fields are passed before app fields, the reverse of this method's parameters.
  client->CustomEvent(eventName, FlattenEvent(eventData, payloadData, eventPayloadData));
}

void ByteBrewAdapter::TrackMMPEvent(const std::string& eventName) {
  if (client) client->CustomEvent(eventName, {});
}
