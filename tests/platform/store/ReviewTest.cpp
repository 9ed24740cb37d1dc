/*
 * Runs the review flow against a record file in a temporary directory made for the running test
 * and removed after it. Managers built by the fixture share that file and the warning list, so
 * counts carry over from one manager to the next, and the tests read the file back to check them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/store/Review.h"

namespace {

namespace fs = std::filesystem;

class ReviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("isles_review_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  store::ReviewManager Manager(bool fail = false) {
    return store::ReviewManager(file(), store::ReviewHooks{fail},
                                [this](const std::string& w) { warnings.push_back(w); });
  }
  fs::path file() const { return dir / "store_reviews.json"; }

  fs::path dir;
  std::vector<std::string> warnings;
};

TEST_F(ReviewTest, RecordsRequestsAndLaunchesAndRefusesOnTheHook) {
  auto manager = Manager();
  const auto request = manager.RequestReviewFlow();
  ASSERT_TRUE(request->isDone);
  ASSERT_TRUE(request->info.has_value());
  EXPECT_TRUE(request->error.empty());
  EXPECT_TRUE(manager.LaunchReviewFlow(*request->info)->isDone);

  // A second manager on the same file adds to the counts the first one left. The refused request
  // still counts as a request, giving 2 requests, 1 refused and 1 launch.
  const auto refused = Manager(true).RequestReviewFlow();
  EXPECT_TRUE(refused->isDone);
  EXPECT_FALSE(refused->info.has_value());
  EXPECT_FALSE(refused->error.empty());

  const store::ReviewRecord record = store::ReviewManager::Read(file(), nullptr);
  EXPECT_EQ(record.requests, 2);
  EXPECT_EQ(record.refused, 1);
  EXPECT_EQ(record.launches, std::vector<std::string>{request->info->id});
}

TEST_F(ReviewTest, ARecordThatDoesNotReadIsKeptAside) {
  // The temporary stream closes at the end of the statement, so the broken JSON is on disk before
  // the manager reads it.
  std::ofstream(file()) << "[1, 2";
  const auto request = Manager().RequestReviewFlow();
  EXPECT_TRUE(request->info.has_value());
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "store_reviews.json.corrupt"));
  EXPECT_EQ(store::ReviewManager::Read(file(), nullptr).requests, 1);
}

}  // namespace
