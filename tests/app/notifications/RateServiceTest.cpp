/*
 * Checks the review flow by reading back the record the store layer writes to a JSON file,
 * counting requests, refusals and launches. A request completes on a later frame, so the test runs
 * frames before it expects a launch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/services/MonoService.h"
#include "platform/store/Review.h"
#include "services/engagement/rate/RateService.h"
#include "support/EngineFixture.h"

namespace {

class RateServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    rate = std::make_unique<RateService>(mono.get(), dataDir() / "store_reviews.json");
    rate->OnInit();
  }
  void TearDown() override {
    rate->OnDestroy();
    mono->OnDestroy();
    mono.reset();
    EngineTest::TearDown();
  }
  store::ReviewRecord Record() { return store::ReviewManager::Read(dataDir() / "store_reviews.json", nullptr); }

  std::unique_ptr<MonoService> mono;
  std::unique_ptr<RateService> rate;
};

TEST_F(RateServiceTest, ARefusedRequestLaunchesNothingAndEachCallRunsItsOwnFlow) {
  rate->hooks.failRequest = true;
  rate->RequestReview();
  RunFrames(3);
  EXPECT_EQ(Record().requests, 1);
  EXPECT_TRUE(Record().launches.empty());

  // The refused request stays in the record, so two more calls bring the totals to 1 + 2 = 3
  // requests with 1 refused.
  rate->hooks.failRequest = false;
  rate->RequestReview();
  rate->RequestReview();
  EXPECT_TRUE(Record().launches.empty()) << "the launch waits for the request's completion, a frame on";
  RunFrames(3);
  const store::ReviewRecord record = Record();
  EXPECT_EQ(record.requests, 3);
  EXPECT_EQ(record.refused, 1);
  ASSERT_EQ(record.launches.size(), 2u);
  // Different entries show that the second call did not reuse the first one's flow.
  EXPECT_NE(record.launches[0], record.launches[1]);
}

}  // namespace
