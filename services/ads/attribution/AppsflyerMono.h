#pragma once

#include "platform/engine/Behaviour.h"

class ICorePersistenceService;
namespace attribution {
class AttributionClient;
}  // namespace attribution

// The attribution SDK's host, on the persistent engine object "Appsflyer".
// Here it starts the SDK; deep links and conversion data come with the
// invite feature.
class AppsflyerMono final : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "Appsflyer";

  // Starts the SDK once; without a client (no services file) it only logs.
  void Init(ICorePersistenceService* corePersistence, attribution::AttributionClient* client);
  bool IsInitialized() const { return initialized; }

 private:
  ICorePersistenceService* corePersistence = nullptr;
  attribution::AttributionClient* client = nullptr;
  bool initialized = false;
};
