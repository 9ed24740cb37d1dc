#pragma once

#include "services/ads/analytics/AbstractAnalyticsAdapter.h"

// The adapter of the engine's own analytics services. It sends nothing until
// the engine has such services.
class EngineAnalyticsAdapter final : public AbstractAnalyticsAdapter {
 public:
  explicit EngineAnalyticsAdapter(AnalyticsEventType supportedEventTypes)
      : AbstractAnalyticsAdapter(supportedEventTypes) {}
};
