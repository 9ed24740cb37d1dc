#pragma once

#include <string>
#include <variant>
#include <vector>

namespace cloud {

class CloudClient;

// One parameter of an analytics event: a number or a text.
struct AnalyticsParameter {
  std::string name;
  std::variant<double, std::string> value;
};

// The cloud's analytics: events with typed parameters, sent one call each.
// Without an address nothing is sent. A failed send is logged as a warning
// and dropped: analytics never hold the game up.
class Analytics {
 public:
  explicit Analytics(CloudClient* client) : client_(client) {}

  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

 private:
  CloudClient* client_;
};

}  // namespace cloud
