#pragma once

#include <string>
#include <vector>

#include "framework/utils/Json.h"
#include "support/EngineFixture.h"

namespace testing_support {

// The fields of every game analytics event `key` the log caught, in order;
// the handler writes each one while logging is on.
inline std::vector<Json> AnalyticsEvents(const LogCapture& log, const std::string& key) {
  std::vector<Json> events;
  const std::string mark = "Send Event => " + key + " ";
  for (const std::string& line : log.texts())
    if (const size_t at = line.find(mark); at != std::string::npos)
      events.push_back(Json::parse(line.substr(at + mark.size())));
  return events;
}

}  // namespace testing_support
