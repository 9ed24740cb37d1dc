#pragma once

#include "game/tasks/tutorial/ITutorialAnalytics.h"

class IAnalyticsService;

// Sends the tutorial's analytics events, which come with the tutorial
// feature.
class TutorialAnalytics final : public ITutorialAnalytics {
 public:
  explicit TutorialAnalytics(IAnalyticsService* analyticsService) : analyticsService(analyticsService) {}

 private:
  IAnalyticsService* analyticsService;
};
