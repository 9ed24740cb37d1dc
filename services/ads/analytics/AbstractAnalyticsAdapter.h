/*
 * Spares analytics adapters the boilerplate: a subclass overrides just the operations it needs,
 * and the mask given at construction answers GetSupportedEventTypes.
 */
#pragma once

#include "services/ads/analytics/IAnalyticsAdapter.h"

// Base of the adapters: keeps the accepted-types mask; its operations do
// nothing.
class AbstractAnalyticsAdapter : public IAnalyticsAdapter {
 public:
  explicit AbstractAnalyticsAdapter(AnalyticsEventType supportedEventTypes)
      : supportedEventTypes(supportedEventTypes) {}

  void Initialize(IAnalyticsService*) override {}
  void TrackCustomEvent(const std::string&, const Json&, const PayloadRegistry&, const PayloadRegistry&) override {}
  void TrackMMPEvent(const std::string&) override {}
  AnalyticsEventType GetSupportedEventTypes() override { return supportedEventTypes; }

 protected:
  // Open to subclasses and not const, so an adapter can still change its mask after construction.
  AnalyticsEventType supportedEventTypes;
};
