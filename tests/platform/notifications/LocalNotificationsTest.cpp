/*
 * Exercises a notification store that keeps its state in one JSON file, mostly by opening it again
 * on the same path and comparing what comes back. Each test starts with an emptied directory under
 * the system temp path, and Open() points a store at the file there and collects its warnings in a
 * list the fixture owns. A second store opened while the first still lives shows what has reached
 * the disk so far, as the batch and dismissal tests need. The tests pass small tick numbers to
 * At() and Deliver() instead of reading a clock.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/notifications/LocalNotifications.h"

namespace {

namespace fs = std::filesystem;

class LocalNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture run in parallel processes do
    // not share a file.
    dir = fs::temp_directory_path() /
          ("isles_notifications_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that crashed never reached TearDown, and a file it left would be loaded as this test's
    // starting state.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  notifications::LocalNotifications Open() {
    return notifications::LocalNotifications(dir / "notifications.json",
                                             [this](const std::string& w) { warnings.push_back(w); });
  }
  static notifications::Channel Channel(const std::string& id, int32_t importance) {
    notifications::Channel c;
    c.id = id;
    c.name = id + " channel";
    c.importance = importance;
    return c;
  }
  static notifications::Notification At(const std::string& title, int64_t ticks) {
    notifications::Notification n;
    n.title = title;
    n.deliveryTicks = ticks;
    return n;
  }

  fs::path dir;
  std::vector<std::string> warnings;
};

TEST_F(LocalNotificationsTest, KeepsChannelsAndNotificationsAcrossReopeningInTheDefaultChannel) {
  {
    auto platform = Open();
    platform.SetDefaultChannel("default");
    platform.RegisterChannel(Channel("default", 4));
    platform.RegisterChannel(Channel("news", 3));
    auto with = At("given", 50);
    with.id = 77;
    with.badge = 1;
    EXPECT_EQ(platform.Schedule(with), 77);
    // The given id 77 did not move the counter, so the first number handed out is 1. The 5
    // assigned below does not move it either, which is why the reopened store goes on with 2.
    EXPECT_EQ(platform.Schedule(At("numbered", 60)), 1);
    // With this hook set Schedule() still stores the notification but has no id to return;
    // AssignLastId() then supplies it, and scheduled()[2] must show the 5 after reopening.
    platform.hooks.numberNothing = true;
    EXPECT_EQ(platform.Schedule(At("unnumbered", 70)), std::nullopt);
    platform.AssignLastId(5);
  }
  auto platform = Open();
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(platform.defaultChannel(), "default");
  ASSERT_EQ(platform.channels().size(), 2u);
  EXPECT_EQ(platform.channels()[1].id, "news");
  EXPECT_EQ(platform.channels()[1].importance, 3);
  ASSERT_EQ(platform.scheduled().size(), 3u);
  EXPECT_EQ(platform.scheduled()[0].badge, 1);
  EXPECT_EQ(platform.scheduled()[1].badge, std::nullopt);
  EXPECT_EQ(platform.scheduled()[2].id, 5);
  for (const auto& n : platform.scheduled()) EXPECT_EQ(n.channel, "default") << n.title;
  // The numbering goes on where the last run left it.
  EXPECT_EQ(platform.Schedule(At("next", 80)), 2);
}

TEST_F(LocalNotificationsTest, DeliversWhatFallsDueAndClearsEachListApart) {
  auto platform = Open();
  std::vector<std::string> received;
  platform.onReceived = [&](const notifications::Notification& n) { received.push_back(n.title); };
  platform.Schedule(At("early", 100));
  platform.Schedule(At("late", 300));
  // The due tick is inclusive: at 99 the notification for 100 still waits, at 100 it arrives.
  platform.Deliver(99);
  EXPECT_TRUE(received.empty());
  platform.Deliver(100);
  EXPECT_EQ(received, std::vector<std::string>{"early"});
  ASSERT_EQ(platform.shown().size(), 1u);
  ASSERT_EQ(platform.scheduled().size(), 1u);
  platform.CancelAll();
  EXPECT_TRUE(platform.scheduled().empty());
  EXPECT_EQ(platform.shown().size(), 1u);
  platform.Deliver(1000);
  EXPECT_EQ(received.size(), 1u) << "a cancelled one never arrives";
  platform.DismissAll();
  // A fresh store reads the file, so the dismissal must have been saved and not just applied in
  // memory.
  EXPECT_TRUE(Open().shown().empty());
}

TEST_F(LocalNotificationsTest, ChangesInABatchReachTheFileWhenTheOutermostBatchEnds) {
  const auto titles = [](const notifications::LocalNotifications& n) {
    std::vector<std::string> out;
    for (const auto& s : n.scheduled()) out.push_back(s.title);
    return out;
  };
  auto platform = Open();
  platform.Schedule(At("before", 100));
  {
    notifications::LocalNotifications::Batch outer(&platform);
    platform.CancelAll();
    {
      notifications::LocalNotifications::Batch inner(&platform);
      platform.Schedule(At("first", 200));
      platform.Schedule(At("second", 300));
    }
    // The inner batch has ended and memory holds "first" and "second", yet the file still has the
    // state from before the outer one.
    EXPECT_EQ(titles(Open()), std::vector<std::string>{"before"}) << "the outer batch still holds the changes";
    const auto id = platform.Schedule(At("third", 400));
    platform.Cancel(*id);
    EXPECT_EQ(titles(platform), (std::vector<std::string>{"first", "second"}));
  }
  EXPECT_EQ(titles(Open()), (std::vector<std::string>{"first", "second"}));
  notifications::LocalNotifications::Batch none(nullptr);  // no notifications to hold: nothing to do
  EXPECT_TRUE(warnings.empty());
}

TEST_F(LocalNotificationsTest, AFileThatDoesNotReadIsKeptAsideAndTakenAsEmpty) {
  for (const char* text : {"{not json", R"({"channels": 3})", ""}) {
    SCOPED_TRACE(text);
    // Without a fresh directory the .corrupt file of the previous round would satisfy the check
    // below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Open() reads it.
    std::ofstream(dir / "notifications.json") << text;
    warnings.clear();
    auto platform = Open();
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(platform.scheduled().empty());
    EXPECT_TRUE(fs::exists(dir / "notifications.json.corrupt"));
    std::ifstream kept(dir / "notifications.json.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
    platform.Schedule(At("fresh", 1));
    EXPECT_EQ(Open().scheduled().size(), 1u) << "a new file takes its place";
  }
}

}  // namespace
