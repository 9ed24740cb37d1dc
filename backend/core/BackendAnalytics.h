#pragma once

#include <optional>
#include <string>

class IAnalyticsService;

namespace backend {

// Sends the "social" analytics event of profile and friends actions. Runs
// on the calling thread; the modules call it from their queued actions.
class BackendAnalytics {
 public:
  explicit BackendAnalytics(IAnalyticsService* analyticsService) : analyticsService(analyticsService) {}

  // `status`: true when the action succeeded. An absent value is sent as null.
  void SendSocialEvent(const std::string& category, const std::string& type, const std::optional<std::string>& typeVal,
                       bool status) const;

 private:
  IAnalyticsService* analyticsService;
};

}  // namespace backend
