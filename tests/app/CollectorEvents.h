#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/LocalServices.h"
#include "platform/analytics/EventSdkClient.h"
#include "platform/local_services/StandIn.h"
#include "support/LocalServer.h"

namespace testing_support {

// The fields of every game event `name` the collector took, in order, once
// the game's event client has sent everything.
inline std::vector<std::map<std::string, std::string>> AtCollector(
    const LocalServer<local_services::AnalyticsCollector>& collector, const std::string& name) {
  EXPECT_TRUE(LocalServices::Clients().eventSdk->WaitUntilSent(10));
  std::vector<std::map<std::string, std::string>> named;
  for (const local_services::LoggedEvent& e : collector.Events())
    if (e.destination == "event_sdk" && e.name == name) named.emplace_back(e.fields.begin(), e.fields.end());
  return named;
}

}  // namespace testing_support
