/*
 * Tracks events through the full set of adapters and compares what the two servers received, by
 * name and by field. One test covers routing by type and the numbering of events, the other the
 * install event over two launches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalyticsDelivery.h"
#include "app/user/UserService.h"

namespace {

TEST_F(AnalyticsDeliveryTest, EachEventReachesTheSdksItsTypeIsFor) {
  analytics->TrackCustomEvent("ui_click", {{"button", "play"}}, AnalyticsEventType::Basic);
  analytics->TrackCustomEvent("box_open", {{"box_id", "b1"}}, AnalyticsEventType::Standard);
  analytics->TrackCustomEvent("cloud_save", Json::object(), AnalyticsEventType::Framework);
  analytics->TrackCustomEvent("critical", Json::object(), AnalyticsEventType::Critical);
  analytics->TrackMMPEvent("level_completed_20");
  analytics->TrackCustomEvent("after_milestone", Json::object(), AnalyticsEventType::Standard);
  Deliver();

  // "login" comes first although the test never tracks it: starting the service in SetUp sends it.
  // "ui_click" is Basic and so is missing from the attribution list below.
  EXPECT_EQ(Names(atEventSdk), (std::vector<std::string>{"login", "ui_click", "box_open", "cloud_save", "critical",
                                                         "level_completed_20", "after_milestone"}));
  EXPECT_EQ(Names(atAttribution), (std::vector<std::string>{"login", "box_open", "cloud_save", "critical",
                                                            "level_completed_20", "after_milestone"}));
  for (const auto* events : {&atEventSdk, &atAttribution}) {
    EXPECT_TRUE(Named(*events, "level_completed_20").fields.empty());
    // If "critical" has index n, "after_milestone" must have n + 1, even though the milestone was
    // sent between them.
    EXPECT_EQ(std::stoi(Named(*events, "after_milestone").fields.at("event_index")),
              std::stoi(Named(*events, "critical").fields.at("event_index")) + 1)
        << "the milestone takes no index";
    EXPECT_EQ(Named(*events, "box_open").fields.at("att_status"), "AUTHORIZED");
  }
  // The id differs between the two SDKs for the same event, while the index is shared.
  EXPECT_NE(Named(atEventSdk, "box_open").fields.at("e_u_id"), Named(atAttribution, "box_open").fields.at("e_u_id"));
  EXPECT_EQ(Named(atEventSdk, "box_open").fields.at("event_index"),
            Named(atAttribution, "box_open").fields.at("event_index"));
  EXPECT_EQ(Named(atEventSdk, "login").fields.at("session_index"), "1");
  EXPECT_EQ(Named(atEventSdk, "login").fields.at("appsflyer_id"),
            Named(atAttribution, "login").fields.at("appsflyer_id"));
}

}  // namespace

// Two launches of the user service over one store with the shipped consent
// settings: only the first sends "install".
TEST_F(AnalyticsDeliveryTest, OnlyTheFirstLaunchSendsInstall) {
  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE(launch);
    CorePersistenceService launchPersistence(database.get());  // reads what the last launch saved
    UserService user(&launchPersistence, analytics.get());
    user.OnInit();
    EXPECT_EQ(user.IsNewInstall(), launch == 1);
    // Writes this launch's state to the common database. Without it the second pass would load
    // nothing from the first and count as a new install again.
    launchPersistence.Save(true);
  }
  Deliver();
  for (const auto* events : {&atEventSdk, &atAttribution}) {
    size_t installs = 0;
    for (const LoggedEvent& e : *events) installs += e.name == "install";
    EXPECT_EQ(installs, 1u);
  }
}
