#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ads/LoadRequest.h"
#include "platform/ads/MediationClient.h"
#include "platform/ads/Signal.h"
#include "support/AllocationCounting.h"
#include "support/EngineFixture.h"

namespace {

// The load body is the JSON library's own writing of the same object, so the
// ad network reads the bytes it always read.
TEST(LoadRequest, WritesTheBytesTheJsonLibraryWrites) {
  struct Case {
    std::string unit;
    std::string format;
    bool consent;
    std::string userId;
    bool ageRestricted;
  };
  const std::vector<Case> cases = {
      {"unit-1", "INTER", false, "USER_ID", false},
      {"", "REWARDED", true, "", true},
      {"quote\" back\\ slash/", "BANNER", true, "tab\tnew\nline\rfeed\fbell\b", false},
      {std::string("nul\0one\x01 us\x1f del\x7f", 15), "MREC", false, "u", true},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\xb1", "INTER", false, "\xe6\x97\xa5", false},
  };
  std::string body;
  for (const Case& c : cases) {
    const nlohmann::json expected = {{"unit", c.unit},
                                     {"format", c.format},
                                     {"consent", c.consent},
                                     {"user_id", c.userId},
                                     {"age_restricted", c.ageRestricted}};
    ads::WriteLoadRequest(body, c.unit, c.format, c.consent, c.userId, c.ageRestricted);
    EXPECT_EQ(body, expected.dump()) << c.unit;
  }
  // A unit that is no UTF-8 fails as the library fails.
  EXPECT_THROW(ads::WriteLoadRequest(body, "bad\xff", "INTER", false, "u", false), nlohmann::json::type_error);
}

TEST(LoadRequest, ARetryOfTheSameUnitWritesInTheRoomOfTheLast) {
  std::string body;
  ads::WriteLoadRequest(body, "a-unit-id-longer-than-short-strings", "INTER", true, "USER_ID", false);
  const std::string first = body;
  const AllocationCounter counter;
  ads::WriteLoadRequest(body, "a-unit-id-longer-than-short-strings", "INTER", true, "USER_ID", false);
  EXPECT_EQ(counter.allocations(), 0);
  EXPECT_EQ(body, first);
}

TEST(AdsSignal, ARaiseInsideARaiseSeesTheSubscribersAndTheOuterKeepsItsRoom) {
  ads::Signal<int> signal;
  std::vector<int> calls;
  calls.reserve(64);
  int second = 0;
  signal.Add([&](int depth) {
    calls.push_back(depth);
    if (depth == 0) signal.Raise(1);
  });
  second = signal.Add([&](int depth) {
    calls.push_back(10 + depth);
    if (depth == 1) signal.Remove(second);  // the outer raise skips it from now on
  });
  signal.Add([&](int depth) { calls.push_back(20 + depth); });
  signal.Raise(0);
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 11, 21, 20}));
  EXPECT_EQ(signal.size(), 2u);

  calls.clear();
  signal.Remove(1);  // no more nested raises
  signal.Raise(0);   // warms the kept list to this size
  const AllocationCounter counter;
  for (int i = 0; i < 10; ++i) signal.Raise(5);
  EXPECT_EQ(counter.allocations(), 0);
  EXPECT_EQ(calls.size(), 11u);
}

class MediationClientAllocations : public testing_support::EngineTest {};

// Without an ad network every load fails on the next frame; the game asks
// again every half minute for as long as it runs.
TEST_F(MediationClientAllocations, ALoadThatFailsAndIsAskedAgainAllocatesNothing) {
  ads::MediationClient client(ads::MediationSettings{});
  client.SetSdkKey("key");
  client.SetUserId("USER_ID");
  client.Initialize();
  RunFrames(1);
  ASSERT_TRUE(client.IsInitialized());
  const std::string interstitial = "interstitial-unit-of-the-game";
  const std::string rewarded = "rewarded-unit-of-the-game";
  std::vector<int> failures;
  failures.reserve(16);
  client.InterstitialLoadFailed.Add([&](const std::string& unit, int code) {
    if (unit == interstitial) failures.push_back(code);
  });
  client.RewardedLoadFailed.Add([&](const std::string& unit, int code) {
    if (unit == rewarded) failures.push_back(-code);
  });
  auto pass = [&] {
    client.LoadInterstitial(interstitial);
    client.LoadRewarded(rewarded);
    RunFrames(1);
  };
  pass();
  ASSERT_EQ(failures, (std::vector<int>{ads::ErrorCode::kNetworkError, -ads::ErrorCode::kNetworkError}));
  pass();  // the units and both queues, which trade places each frame, have their room

  const AllocationCounter counter;
  for (int i = 0; i < 4; ++i) pass();
  EXPECT_EQ(counter.allocations(), 0) << "the largest took " << counter.largest() << " bytes";
  EXPECT_EQ(failures.size(), 12u) << "each load still fails, once";
  EXPECT_FALSE(client.IsInterstitialReady(interstitial));
}

}  // namespace
