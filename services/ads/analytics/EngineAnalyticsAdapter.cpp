/*
 * Starts the engine's analytics asynchronously and reports the outcome; only success raises
 * OnInitialized, while refused consent gets a plain log line and a failure an error.
 */
#include "services/ads/analytics/EngineAnalyticsAdapter.h"

#include <string>

#include "framework/utils/Dbg.h"
#include "platform/engine/EngineAnalytics.h"

void EngineAnalyticsAdapter::Initialize(IAnalyticsService*) {
  Dbg::Log("Initializing the engine's analytics services");
  engine::EngineAnalytics::Shared().InitializeAsync(
      [this, weak = std::weak_ptr<bool>(alive)](engine::EngineAnalytics::Outcome outcome, const std::string& error) {
        // Must come before anything that touches this, since the adapter may have been destroyed
        // while the start was pending.
        if (weak.expired()) return;
        switch (outcome) {
          case engine::EngineAnalytics::Outcome::Initialized:
            OnInitialized.Raise();
            Dbg::Log("The engine's analytics services are initialized");
            return;
          case engine::EngineAnalytics::Outcome::ConsentRefused: Dbg::Log("Consent error: " + error); return;
          case engine::EngineAnalytics::Outcome::Failed:
            Dbg::LogError("The engine's analytics services failed to start: " + error);
            return;
        }
      });
}
