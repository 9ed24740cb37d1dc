/*
 * Builds the JSON object of the "social" event and passes it to the analytics service as a
 * framework event. Without a service the event is dropped, so callers need no check.
 */
#include "backend/core/BackendAnalytics.h"

#include "framework/utils/Json.h"
#include "services/ads/analytics/IAnalyticsService.h"

namespace backend {

void BackendAnalytics::SendSocialEvent(const std::string& category, const std::string& type,
                                       const std::optional<std::string>& typeVal, bool status) const {
  if (!analyticsService) return;
  Json data = Json::object();
  data["category"] = category;
  data["type"] = type;
  data["type_val"] = typeVal ? Json(*typeVal) : Json();
  data["status"] = status;
  analyticsService->TrackCustomEvent("social", data, AnalyticsEventType::Framework);
}

}  // namespace backend
