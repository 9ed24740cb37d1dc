/*
 * Keeps a borrowed pointer to the analytics service, which must outlive this object; it is not
 * deleted here, and null turns reporting off.
 */
#pragma once

#include "game/tasks/tutorial/ITutorialAnalytics.h"

class IAnalyticsService;

// Reports each finished tutorial step as "tutorial_complete".
class TutorialAnalytics final : public ITutorialAnalytics {
 public:
  explicit TutorialAnalytics(IAnalyticsService* analyticsService) : analyticsService(analyticsService) {}

  void SendTutorialStepEvent(const std::string& flowId, const std::string& stepId, int32_t index) override;

 private:
  IAnalyticsService* analyticsService;
};
