#include <gtest/gtest.h>

#include <string>

#include "app/ads/AdsStack.h"
#include "support/AllocationCounting.h"

namespace {

// With no ad network the adapter asks again every half minute for as long as
// the island stays open: each pass reads the stored consent, loads, fails
// and logs, all in the room the first pass took.
TEST_F(AdsStack, LoadsAskedAgainWithoutANetworkAllocateNothingOnceWarm) {
  Build("");
  ads->OnInit();
  int interstitialFailures = 0;
  int rewardedFailures = 0;
  client->InterstitialLoadFailed.Add([&](const std::string&, int) { ++interstitialFailures; });
  client->RewardedLoadFailed.Add([&](const std::string&, int) { ++rewardedFailures; });
  ASSERT_TRUE(RunUntil([&] { return interstitialFailures >= 1 && rewardedFailures >= 1; }));
  RunFrames(30 * 60 + 4);  // the first pass of the request loop warms its own room
  ASSERT_GE(interstitialFailures, 2);
  persistence->Set("is_accepted", true);
  const int interstitialBefore = interstitialFailures;
  const int rewardedBefore = rewardedFailures;

  const AllocationCounter counter;
  RunFrames(2 * 30 * 60 + 60);
  EXPECT_EQ(counter.allocations(), 0) << "the largest took " << counter.largest() << " bytes";
  EXPECT_EQ(interstitialFailures - interstitialBefore, 2) << "two passes, each asking once";
  EXPECT_EQ(rewardedFailures - rewardedBefore, 2);
  EXPECT_TRUE(client->HasUserConsent()) << "the stored consent is read again before each load";
}

}  // namespace
