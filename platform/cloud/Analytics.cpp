/*
 * Packs a typed event into one JSON body, hands it to CloudClient and looks at the result just to
 * log a failure.
 */
#include "platform/cloud/Analytics.h"

#include <nlohmann/json.hpp>

#include "platform/cloud/CloudClient.h"
#include "platform/cloud/Task.h"
#include "platform/engine/Log.h"

namespace cloud {

void Analytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (client_ == nullptr || !client_->HasAddress()) return;
  nlohmann::json params = nlohmann::json::array();
  for (const AnalyticsParameter& parameter : parameters) {
    // The key beside the name carries the type: a level of 3 goes out as "name": "level",
    // "double": 3.0, a text under "string".
    if (const double* number = std::get_if<double>(&parameter.value))
      params.push_back({{"name", parameter.name}, {"double", *number}});
    else
      params.push_back({{"name", parameter.name}, {"string", std::get<std::string>(parameter.value)}});
  }
  // The name is captured by copy because the completion may run after the caller's string is gone.
  client_->Call("analytics/log_event", {{"name", name}, {"params", params}}, [name](const TaskResult& result) {
    if (result.IsCompleted()) return;
    const CloudError* error = result.Error();
    engine::Log::Warning("The analytics event " + name +
                         " was not sent: " + (error != nullptr ? error->message : std::string("cancelled")));
  });
}

}  // namespace cloud
