#pragma once

#include <memory>

#include "framework/utils/Event.h"
#include "services/ads/analytics/AbstractAnalyticsAdapter.h"

// Starts the engine's own analytics services and raises OnInitialized when
// they are ready; a refused consent check keeps it from ever being raised.
// It sends no events.
class EngineAnalyticsAdapter final : public AbstractAnalyticsAdapter {
 public:
  using Handler = Event<>::Handler;

  explicit EngineAnalyticsAdapter(AnalyticsEventType supportedEventTypes)
      : AbstractAnalyticsAdapter(supportedEventTypes) {}

  void Initialize(IAnalyticsService* analyticsService) override;

  void AddOnInitialized(const Handler& handler) { OnInitialized += handler; }
  void RemoveOnInitialized(const Handler& handler) { OnInitialized -= handler; }

 private:
  Event<> OnInitialized;
  // The start's answer comes on a later turn; an adapter gone by then skips it.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
