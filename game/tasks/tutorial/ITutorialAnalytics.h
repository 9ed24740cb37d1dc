#pragma once

#include <cstdint>
#include <string>

// The tutorial's analytics events.
class ITutorialAnalytics {
 public:
  virtual ~ITutorialAnalytics() = default;
  // A finished step, with its zero-based place among the flow's steps.
  virtual void SendTutorialStepEvent(const std::string& flowId, const std::string& stepId, int32_t index) = 0;
};
