/*
 * Turns analytics events into plain strings a test can compare. RecordedSocialEvents starts a
 * headless engine on a temporary data directory, builds an AnalyticsService whose one adapter is a
 * SocialRecorder, and wraps that service in the BackendAnalytics that get() hands out. Events that
 * reach the adapter end up as lines in a vector the caller owns, which has to outlive the fixture.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backend/core/BackendAnalytics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/Log.h"
#include "services/ads/analytics/AbstractAnalyticsAdapter.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "support/EngineFixture.h"

namespace backend_testing {

// Takes the "social" events, with the thread each came on.
class SocialRecorder final : public AbstractAnalyticsAdapter {
 public:
  explicit SocialRecorder(std::vector<std::string>* into)
      : AbstractAnalyticsAdapter(AnalyticsEventType::Framework), into(into) {}
  void TrackCustomEvent(const std::string& name, const Json& data, const PayloadRegistry&,
                        const PayloadRegistry&) override {
    // An event "x" with data {"a":1} is stored as `x {"a":1}`, and as `x {"a":1} off-main` when it
    // came on another thread.
    into->push_back(name + " " + data.dump() + (std::this_thread::get_id() == mainThread ? "" : " off-main"));
  }
  // The thread that constructs the recorder counts as the main one, so build it on the test's own
  // thread.
  std::thread::id mainThread = std::this_thread::get_id();

 private:
  std::vector<std::string>* into;
};

inline AnalyticsAdapterMap Recorder(std::vector<std::string>* into) {
  AnalyticsAdapterMap adapters;
  adapters.Add(std::make_unique<SocialRecorder>(into));
  return adapters;
}

// The backend's analytics over a real analytics service, which runs under
// an engine of its own, recording into `heard`.
class RecordedSocialEvents {
 public:
  RecordedSocialEvents(std::vector<std::string>* heard, const char* name) {
    engine::Log::SetConsoleOutput(false);
    dataDir = testing_support::MakeTempDir(name);
    engine::EngineConfig config;
    config.dataDir = dataDir;
    config.randomSeed = false;
    gameEngine = std::make_unique<engine::Engine>(config, std::make_unique<engine::HeadlessBackend>(1.0 / 60.0));
    std::string error;
    if (!gameEngine->Start(error)) throw std::runtime_error(error);
    service = std::make_unique<AnalyticsService>(nullptr, nullptr, nullptr, Recorder(heard));
    analytics = std::make_unique<backend::BackendAnalytics>(service.get());
  }
  ~RecordedSocialEvents() {
    // Users go before what they use: analytics holds a raw pointer to the service, which runs
    // under the engine.
    analytics.reset();
    service.reset();
    gameEngine.reset();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  backend::BackendAnalytics* get() const { return analytics.get(); }

 private:
  std::filesystem::path dataDir;
  std::unique_ptr<engine::Engine> gameEngine;
  std::unique_ptr<AnalyticsService> service;
  std::unique_ptr<backend::BackendAnalytics> analytics;
};

}  // namespace backend_testing
