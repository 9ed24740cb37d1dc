/*
 * Connects the analytics service to two servers on loopback and lets a test read back what each
 * one received. Events pass from the service through its adapters to the event SDK client or the
 * attribution client, and from there to the matching server. A test tracks its events, calls
 * Deliver, and then examines atEventSdk and atAttribution, which stay empty until that call. At,
 * Names and Named filter and search such lists.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/services/MonoService.h"
#include "platform/analytics/EventSdkClient.h"
#include "platform/attribution/AttributionClient.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/analytics/ByteBrewAdapter.h"
#include "services/ads/analytics/EngineAnalyticsAdapter.h"
#include "services/ads/analytics/FacebookSDKAdapter.h"
#include "services/ads/att/AttService.h"
#include "support/EngineFixture.h"
#include "support/LocalServer.h"

using local_services::LoggedEvent;

// The game's four adapters with their masks over the real SDK clients,
// sending to the collector and the attribution server on loopback.
class AnalyticsDeliveryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Built from the bottom up, because each later object is given raw pointers to earlier ones.
    mono = std::make_unique<MonoService>();
    database = std::make_unique<DatabaseService>();
    persistence = std::make_unique<CorePersistenceService>(database.get());
    eventSdk = std::make_unique<analytics_sdk::EventSdkClient>(
        analytics_sdk::EventSdkSettings{collector.url(), collector.key(), dataDir() / "sdk", {}});
    attributionSdk = std::make_unique<attribution::AttributionClient>(
        attribution::AttributionSettings{attributionServer.url(), attributionServer.key(), dataDir() / "sdk", {}, {}});
    AnalyticsAdapterMap adapters;
    adapters.Add(std::make_unique<AppsflyerAnalyticsAdapter>(
        mono.get(), persistence.get(),
        AnalyticsEventType::Standard | AnalyticsEventType::Critical | AnalyticsEventType::Framework, true,
        attributionSdk.get()));
    // The masks decide where an event goes. Basic and Ad are in this mask but not in the
    // attribution adapter's, so a Basic event reaches the collector alone, while a Standard one
    // reaches both servers.
    adapters.Add(std::make_unique<ByteBrewAdapter>(mono.get(),
                                                   AnalyticsEventType::Basic | AnalyticsEventType::Standard |
                                                       AnalyticsEventType::Critical | AnalyticsEventType::Framework |
                                                       AnalyticsEventType::Ad,
                                                   eventSdk.get()));
    adapters.Add(std::make_unique<FacebookSDKAdapter>(mono.get(), AnalyticsEventType::None));
    adapters.Add(std::make_unique<EngineAnalyticsAdapter>(AnalyticsEventType::None));
    analytics = std::make_unique<AnalyticsService>(persistence.get(), &att, mono.get(), std::move(adapters));
    analytics->OnInit();
  }
  void TearDown() override {
    // The service goes before the two clients because its adapters hold raw pointers to them. The
    // servers are members and are still running when the clients shut down.
    analytics.reset();
    eventSdk.reset();
    attributionSdk.reset();
    EngineTest::TearDown();
  }

  // What each server holds once both clients sent everything.
  void Deliver() {
    // Sending is asynchronous, so the servers are read only after both clients report that
    // everything has gone out.
    ASSERT_TRUE(eventSdk->WaitUntilSent(10));
    ASSERT_TRUE(attributionSdk->WaitUntilSent(10));
    // Each event names its destination; keep only the ones meant for each.
    atEventSdk = At("event_sdk", collector.Events());
    atAttribution = At("attribution", attributionServer.Events());
  }
  // Keeps the order of arrival, which lets tests compare the result of Names with an exact
  // sequence.
  static std::vector<LoggedEvent> At(const std::string& destination, const std::vector<LoggedEvent>& events) {
    std::vector<LoggedEvent> at;
    for (const LoggedEvent& e : events)
      if (e.destination == destination) at.push_back(e);
    return at;
  }
  static std::vector<std::string> Names(const std::vector<LoggedEvent>& events) {
    std::vector<std::string> names;
    for (const LoggedEvent& e : events) names.push_back(e.name);
    return names;
  }
  // Returns the first match as a reference into `events`, so the list must outlive the result; do
  // not pass a temporary. A missing name throws, which fails the test with that name in the
  // message.
  static const LoggedEvent& Named(const std::vector<LoggedEvent>& events, const std::string& name) {
    for (const LoggedEvent& e : events)
      if (e.name == name) return e;
    throw std::runtime_error("no event " + name);
  }

  // Declared ahead of the clients: the URLs and keys are ready for SetUp, and destruction in
  // reverse order ends the servers last.
  LocalServer<local_services::AnalyticsCollector> collector;
  LocalServer<local_services::AttributionServer> attributionServer;
  std::vector<LoggedEvent> atEventSdk, atAttribution;
  std::unique_ptr<MonoService> mono;
  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<CorePersistenceService> persistence;
  AttService att{nullptr, true};
  std::unique_ptr<analytics_sdk::EventSdkClient> eventSdk;
  std::unique_ptr<attribution::AttributionClient> attributionSdk;
  std::unique_ptr<AnalyticsService> analytics;
};
