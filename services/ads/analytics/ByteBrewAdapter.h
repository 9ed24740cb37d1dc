#pragma once

#include "services/ads/analytics/AbstractAnalyticsAdapter.h"

class IMonoService;

// The adapter of the second analytics SDK. It sends nothing until that SDK's stand-in
// exists.
class ByteBrewAdapter final : public AbstractAnalyticsAdapter {
 public:
  ByteBrewAdapter(IMonoService* monoService, AnalyticsEventType supportedEventTypes)
      : AbstractAnalyticsAdapter(supportedEventTypes), monoService(monoService) {}

 private:
  IMonoService* monoService;
};
