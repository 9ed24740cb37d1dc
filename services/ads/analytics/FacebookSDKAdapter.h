#pragma once

#include "services/ads/analytics/AbstractAnalyticsAdapter.h"

class IMonoService;

// The adapter of the social-network SDK. It sends nothing until that SDK's stand-in
// exists.
class FacebookSDKAdapter final : public AbstractAnalyticsAdapter {
 public:
  FacebookSDKAdapter(IMonoService* monoService, AnalyticsEventType supportedEventTypes)
      : AbstractAnalyticsAdapter(supportedEventTypes), monoService(monoService) {}

 private:
  IMonoService* monoService;
};
