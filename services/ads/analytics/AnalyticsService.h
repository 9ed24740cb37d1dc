/*
 * Declares the service that stands between the game's event calls and the analytics adapters. Its
 * two payload getters expose the live registries, GetAllPayload builds a merged copy, and the
 * session getters pass through to a session manager that exists only between OnInit and OnDestroy.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "framework/services/AbstractService.h"
#include "services/ads/analytics/IAnalyticsAdapter.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/ads/analytics/SessionManager.h"

class IAttService;
class ICorePersistenceService;
class IMonoService;

// Routes events to the adapters, keeps the payload registries, the running
// event index and the session manager.
class AnalyticsService final : public AbstractService, public IAnalyticsService {
 public:
  // Both the key the number is saved under and the name of the payload field, so changing it would
  // also lose the saved count.
  static constexpr const char* EVENT_INDEX = "event_index";
  static constexpr int32_t kLastEventIndex = 2147483647;

  AnalyticsService(ICorePersistenceService* corePersistence, IAttService* attService, IMonoService* monoService,
                   AnalyticsAdapterMap adapters);
  ~AnalyticsService() override;

  // Starts every adapter in registration order, registers the built-in app
  // payload, then starts the session manager (which may send "login").
  void OnInit() override;
  void OnDestroy() override;

  void TrackCustomEvent(const std::string& eventName, const Json& eventData, AnalyticsEventType type) override;
  void TrackMMPEvent(const std::string& eventName) override;
  void AddToGamePayload(const std::string& key, PayloadProvider provider) override;
  void AddToAppPayload(const std::string& key, PayloadProvider provider) override;
  // A reference to the live registry: adding a field may reallocate it and invalidate iterators
  // held by the caller.
  const PayloadRegistry& GetGamePayload() override { return gamePayloadData; }
  const PayloadRegistry& GetAppPayload() override { return appPayloadData; }
  PayloadRegistry GetAllPayload() override;
  AnalyticsSettings* GetSettings() override { return settings; }
  int32_t GetEventIndex() override { return eventIndex; }
  // Answers 0 until OnInit has stored the manager, which includes the time while the manager is
  // being constructed, and again after OnDestroy.
  int32_t GetSessionIndex() override { return sessionManager ? sessionManager->GetSessionIndex() : 0; }
  float GetSessionDuration() override { return sessionManager ? sessionManager->GetSessionDuration() : 0; }
  float GetTotalDuration() override { return sessionManager ? sessionManager->GetTotalDuration() : 0; }

 protected:
  IAnalyticsAdapter* FindAdapter(std::type_index adapterClass) override { return adapters.Find(adapterClass); }

 private:
  void AddBuiltInAppPayload();

  // Null when the settings could not be found; the service runs on without them.
  AnalyticsSettings* settings;
  PayloadRegistry gamePayloadData;
  PayloadRegistry appPayloadData;
  AnalyticsAdapterMap adapters;
  ICorePersistenceService* corePersistence;
  IMonoService* monoService;
  IAttService* attService;
  std::unique_ptr<SessionManager> sessionManager;
  // The number of the next event to be sent; it starts at 1 when there is no persistence service
  // to read from.
  int32_t eventIndex = 1;
};
