#pragma once

// The tutorial's analytics events.
class ITutorialAnalytics {
 public:
  virtual ~ITutorialAnalytics() = default;
};
