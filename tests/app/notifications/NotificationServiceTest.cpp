/*
 * Exercises scheduling, cancelling, delivery and permission requests of the notification service
 * over a platform layer that keeps its state in a JSON file in the test's data directory. Tests
 * act through the running service, then mostly read that file back through a separate
 * LocalNotifications object, so a check passes on what was written out and not on what the service
 * holds in memory. The persistence service and its store outlive a restart of the notification
 * service, which lets a test see what is remembered. Log texts are checked too, so logging is
 * switched on for the length of a test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/save/TestStores.h"
#include "framework/services/MonoService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/TextHash.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/notifications/LocalNotifications.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/engagement/notifications/GameNotificationsManager.h"
#include "services/engagement/notifications/NotificationService.h"
#include "support/EngineFixture.h"

namespace {

class NotificationServiceTest : public testing_support::EngineTest {
 protected:
  // The mono and core persistence services have to be running before Start(), which hands raw
  // pointers to both to the notification service.
  void SetUp() override {
    EngineTest::SetUp();
    Dbg::isLoggable = true;
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    core = std::make_unique<CorePersistenceService>(&store);
    core->OnInit();
    Start();
  }
  // The notification service goes first because it holds pointers to mono and core. The null check
  // is for a test that has already destroyed and reset it.
  void TearDown() override {
    if (service) service->OnDestroy();
    service.reset();
    mono->OnDestroy();
    mono.reset();
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }
  // Also serves as a restart: the running service is shut down before another is built on the same
  // persistence service and the same file, so the new one can know only what was saved.
  void Start() {
    if (service) service->OnDestroy();
    service = std::make_unique<NotificationService>(core.get(), mono.get(), dataDir() / "notifications.json");
    service->OnInit();
  }
  notifications::LocalNotifications& Platform() { return *service->GetNotificationManager()->Platform(); }
  // What the file holds, read as a fresh start reads it.
  notifications::LocalNotifications File() { return {dataDir() / "notifications.json", nullptr}; }
  // Delivery is set 3600 seconds after kStartClock, so the notification stays pending until a test
  // moves the wall clock past that.
  void Send(const std::string& title, std::optional<int32_t> badge = 1, const std::string& channel = "") {
    service->SendNotification(title, "body", DateTime::FromUnixSeconds(kStartClock + 3600), badge, false, channel,
                              "icon_0", "icon_1");
  }

  std::unique_ptr<MonoService> mono;
  // Declared before core, which keeps its address, so that it is destroyed after core.
  testing_support::RecordingStore store;
  std::unique_ptr<CorePersistenceService> core;
  std::unique_ptr<NotificationService> service;
};

TEST_F(NotificationServiceTest, StartsWithThreeLoudChannelsOnAnObjectThatOutlivesScenes) {
  engine::GameObject* object = engine().Find(NotificationService::kManagerObject);
  ASSERT_NE(object, nullptr);
  EXPECT_NE(object->GetComponent<GameNotificationsManager>(), nullptr);
  EXPECT_EQ(Platform().defaultChannel(), "default");
  const char* ids[] = {"default", "news", "reminder"};
  const notifications::LocalNotifications file = File();
  // The size is asserted first because the loop indexes three channels, and their order has to
  // match ids as well.
  ASSERT_EQ(file.channels().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const notifications::Channel& c = file.channels()[i];
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.id, ids[i]);
    EXPECT_EQ(c.importance, 4);
    EXPECT_TRUE(c.badge);
    EXPECT_FALSE(c.lights);
    EXPECT_TRUE(c.vibration);
    EXPECT_FALSE(c.bypassDoNotDisturb);
    EXPECT_EQ(c.lockScreenVisibility, 1);
    EXPECT_FALSE(c.vibrationPattern.has_value());
  }
  service->OnDestroy();
  EXPECT_EQ(engine().Find(NotificationService::kManagerObject), nullptr);
  // Leaves the pointer null, so TearDown does not call OnDestroy a second time.
  service.reset();
}

TEST_F(NotificationServiceTest, SendsIntoTheDefaultChannelWithTheGroupAndBadgeAsGiven) {
  // The channel argument ends up as the group, with "reminder" standing in for an empty one. The
  // platform channel is "default" in each case: "news" gives group "news" but still channel
  // "default". A missing badge has to stay missing and not turn into 0 or 1.
  struct Case {
    const char* title;
    std::optional<int32_t> badge;
    const char* channel;
    const char* group;
  };
  const Case cases[] = {
      {"no channel", 1, "", "reminder"},
      {"news", std::nullopt, "news", "news"},
      {"badge seven", 7, "reminder", "reminder"},
  };
  for (const Case& c : cases) Send(c.title, c.badge, c.channel);
  const auto scheduled = File().scheduled();
  ASSERT_EQ(scheduled.size(), std::size(cases));
  for (size_t i = 0; i < scheduled.size(); ++i) {
    SCOPED_TRACE(cases[i].title);
    EXPECT_EQ(scheduled[i].title, cases[i].title);
    EXPECT_EQ(scheduled[i].group, cases[i].group);
    EXPECT_EQ(scheduled[i].channel, "default");
    EXPECT_EQ(scheduled[i].badge, cases[i].badge);
    EXPECT_EQ(scheduled[i].smallIcon, "icon_0");
    EXPECT_EQ(scheduled[i].largeIcon, "icon_1");
    EXPECT_EQ(scheduled[i].deliveryTicks, DateTime::FromUnixSeconds(kStartClock + 3600).ticks);
  }
  EXPECT_TRUE(log.Contains("Set Notification title: no channel, body: body. deliveryTime: "));
}

TEST_F(NotificationServiceTest, SwitchedOffItSendsNothingAndLogsNothingAndOnAgainRestoresNone) {
  Send("pending");
  service->EnableNotifications(false);
  EXPECT_TRUE(File().scheduled().empty()) << "switching off cancels what is pending";
  EXPECT_TRUE(log.Contains("Disable Notifications"));
  // The first Send logged its own "Set Notification" line, which would fail the check below if it
  // were still there.
  log.Clear();
  Send("while off");
  EXPECT_TRUE(File().scheduled().empty());
  EXPECT_FALSE(log.Contains("Set Notification"));
  service->EnableNotifications(true);
  EXPECT_TRUE(log.Contains("Enable Notifications"));
  EXPECT_TRUE(File().scheduled().empty());
  // The choice is the player's across starts.
  service->EnableNotifications(false);
  // The new instance shares nothing with the old object but saved state, so the switched-off flag
  // has to come from there.
  Start();
  EXPECT_FALSE(service->isNotificationsEnable());
}

TEST_F(NotificationServiceTest, ClearsPendingAndShownApartAndDeliversWhenDue) {
  Send("due");
  engine().wallClock().SetManual(kStartClock + 3 * 86400);  // past it in any time zone
  // One frame is enough for the due notification to move from the scheduled list to the shown
  // list.
  RunFrames(1);
  EXPECT_EQ(File().shown().size(), 1u);
  EXPECT_TRUE(File().scheduled().empty());
  Send("pending");
  // Cancelling touches pending notifications alone: the one already shown is still counted
  // afterwards, until the dismissal removes it.
  service->CancelAllNotifications();
  EXPECT_TRUE(log.Contains("Cancel all notifications!"));
  EXPECT_TRUE(File().scheduled().empty());
  EXPECT_EQ(File().shown().size(), 1u);
  service->DismissAllNotifications();
  EXPECT_TRUE(log.Contains("Dismiss all notifications!"));
  EXPECT_TRUE(File().shown().empty());
}

TEST_F(NotificationServiceTest, TheManagerGuardsItsStartAndNumbersWhatTheSystemLeavesUnnumbered) {
  GameNotificationsManager* started = service->GetNotificationManager();
  try {
    started->Initialize(NotificationService::Channels());
    ADD_FAILURE() << "a second start is refused";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "NotificationsManager already initialized.");
  }
  // This component is added without Initialize(), so the calls below have to throw before doing
  // any work.
  auto* fresh = engine::GameObject::Create("fresh")->AddComponent<GameNotificationsManager>();
  IGameNotification n;
  for (const auto& call : std::initializer_list<std::function<void()>>{
           [&] { fresh->CreateNotification(); }, [&] { fresh->ScheduleNotification(n); },
           [&] { fresh->CancelAllNotifications(); }, [&] { fresh->DismissAllNotifications(); },
           [&] { fresh->GetLastNotification(); }, [&] { fresh->RequestNotificationPermission(); }}) {
    // The try block sits inside the loop so that one call that fails to throw does not keep the
    // remaining ones from being checked.
    try {
      call();
      ADD_FAILURE() << "used before its start";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Must call Initialize() first.");
    }
  }

  // With this hook the platform assigns no id, so the manager has to supply one itself. The id in
  // the file must equal the one the manager reports.
  Platform().hooks.numberNothing = true;
  Send("unnumbered");
  const IGameNotification* last = started->GetLastNotification();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->Scheduled());
  ASSERT_TRUE(last->Id.has_value());
  EXPECT_GE(*last->Id, 0);
  EXPECT_EQ(File().scheduled().back().id, last->Id);
  // The local time's text, hashed, never negative.
  const DateTime at = DateTime::FromUnixSeconds(1767225600.25);  // 2026-01-01 00:00:00.25
  // The digits are year, month, day, hour, minute and second in two places each, then the fraction
  // in six: .25 becomes 250000. The hash is widened to 64 bits before abs because the smallest
  // 32-bit value has no positive 32-bit counterpart.
  EXPECT_EQ(GameNotificationsManager::FallbackId(at), std::abs(int64_t{TextHash::Seed("260101000000250000")}));
}

TEST_F(NotificationServiceTest, AskingForPermissionTakesOneFrameAndPromptsNothing) {
  service->RequestNotificationPermission();
  RunFrames(2);
  EXPECT_TRUE(File().scheduled().empty());
}

}  // namespace
