/*
 * Sets the engine's reachability value by hand and checks the text that GetConnectivity derives
 * from it on each call, so the fixture's engine must be up first.
 */
#include <gtest/gtest.h>

#include "framework/utils/ConnectivityUtils.h"
#include "support/EngineFixture.h"

class ConnectivityUtilsTest : public testing_support::EngineTest {};

TEST_F(ConnectivityUtilsTest, ReachabilityAsText) {
  using engine::NetworkReachability;
  struct Case {
    NetworkReachability reachability;
    const char* text;
  };
  // The last row casts 9 to the enum to reach the fallback text.
  const Case cases[] = {
      {NetworkReachability::NotReachable, "Offline"},
      {NetworkReachability::ReachableViaCarrierDataNetwork, "Network"},
      {NetworkReachability::ReachableViaLocalAreaNetwork, "Wifi"},
      {static_cast<NetworkReachability>(9), "unknown"},
  };
  for (const auto& c : cases) {
    engine().application().internetReachability = c.reachability;
    EXPECT_EQ(ConnectivityUtils::GetConnectivity(), c.text);
  }
}
