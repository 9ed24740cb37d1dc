/*
 * Packs a finished step's flow id, step id and zero-based index into one Standard custom event;
 * without an analytics service the step simply goes unreported.
 */
#include "game/tasks/tutorial/TutorialAnalytics.h"

#include "framework/utils/Json.h"
#include "services/ads/analytics/IAnalyticsService.h"

void TutorialAnalytics::SendTutorialStepEvent(const std::string& flowId, const std::string& stepId, int32_t index) {
  if (analyticsService == nullptr) return;
  Json parameters = Json::object();
  parameters["tutorial_flow_id"] = flowId;
  parameters["tutorial_step_id"] = stepId;
  parameters["tutorial_index"] = index;
  analyticsService->TrackCustomEvent("tutorial_complete", parameters, AnalyticsEventType::Standard);
}
