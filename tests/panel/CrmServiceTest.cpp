/*
 * Tests CrmService against a local panel server: which A/B tests a player joins, what is stored
 * and reported, and how failures surface. A typical test seeds the panel, starts a service, runs
 * Sync and then compares the reply, the service's map, the sent events, the log and the stored
 * value. The fixture's persistence outlives a single service, so calling StartCrm again stands for
 * the next start of the game. Replies arrive while frames run, so a request has to be followed by
 * a wait.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "services/backend_base/BackendException.h"

using backend_base::BackendException;

namespace {

class Crm : public panel_testing::PanelTest {
 protected:
  // What one sync reported. A failure sets the message for whatever exception came, and the
  // backend part just for a BackendException, so a failure found before sending can be told from
  // one of the request.
  struct Result {
    std::optional<ListAbtestsByParticipantRes> reply;
    std::optional<std::string> failure;  // the exception's message
    std::optional<BackendException> backend;
    bool done() const { return reply || failure; }
  };
  // The callbacks write into a local by reference, so frames are run until one of them has fired
  // before the result is returned.
  Result Sync(CrmService& service, std::optional<Json> userData = Json::object(),
              std::optional<std::string> userId = std::nullopt) {
    Result result;
    service.SyncUsersAbtests([&](const ListAbtestsByParticipantRes& reply) { result.reply = reply; },
                             [&](const std::exception& e) {
                               result.failure = e.what();
                               // The callback is handed the base class; the cast gets back the
                               // code, message and detail, and the copy keeps them after the
                               // callback ends.
                               if (const auto* b = dynamic_cast<const BackendException*>(&e)) result.backend = *b;
                             },
                             std::move(userData), std::move(userId));
    EXPECT_TRUE(FramesUntil([&] { return result.done(); }));
    return result;
  }
  std::vector<std::string> Keys(CrmService& service) {
    std::vector<std::string> keys;
    for (const auto& [key, participation] : service.GetTests()) keys.push_back(key);
    return keys;
  }
};

TEST_F(Crm, JoinedTestsAreStoredInOrderReportedAndRideOnEveryEvent) {
  // Variant x has weight 0 and d has 100, so the choice within test c is certain and the
  // assertions can name d.
  Seed({{"a", 100, {{"b"}}}, {"c", 100, {{"x", 0}, {"d", 100}}}});
  CrmService& service = StartCrm();
  const Result result = Sync(service);
  ASSERT_TRUE(result.reply.has_value()) << result.failure.value_or("");
  EXPECT_EQ(Keys(service), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(service.IsInThisVariant("a", "b"));
  EXPECT_TRUE(service.IsInThisVariant("c", "d"));
  EXPECT_TRUE(service.HasAbtest());
  // The numbering starts at 1 and follows the stored order, with one test and variant pair for
  // each number.
  EXPECT_EQ(service.PayloadText(), R"({"test_1":"a","variant_1":"b","test_2":"c","variant_2":"d"})");

  // What the server stored is what the game stored.
  const nlohmann::json stored = panel->Participants()[user->GetUserId()];
  EXPECT_EQ(stored["a"]["variant"]["key"], "b");
  EXPECT_EQ(stored["c"]["variant"]["key"], "d");
  EXPECT_EQ(stored["c"]["participant_status"], 2);

  // Joining is reported with one event for each test, in the order in which the tests were stored.
  const auto entered = Sent("crm_test_enter");
  ASSERT_EQ(entered.size(), 2u);
  EXPECT_EQ(entered[0].fields.at("status"), "in_test");
  EXPECT_EQ(entered[0].fields.at("test_key"), "a");
  EXPECT_EQ(entered[0].fields.at("variant_key"), "b");
  EXPECT_EQ(entered[1].fields.at("test_key"), "c");
  EXPECT_EQ(entered[1].fields.at("variant_key"), "d");
  // The payload rides on the events sent after the first test was stored.
  EXPECT_EQ(entered[1].fields.at("crm_payload"), service.PayloadText());

  // The map reaches the core store and is read back by the next start.
  const Json kept = persistence->GetValue("crm_persistence", Json());
  ASSERT_TRUE(kept.is_object());
  EXPECT_EQ(kept["a"]["variant"]["key"], "b");
  // No sync follows, so the tests this service knows can only have come from the store.
  CrmService& again = StartCrm();
  EXPECT_EQ(Keys(again), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(again.IsInThisVariant("c", "d"));
}

TEST_F(Crm, HeldOutSkippedAndAlreadyStoredTestsChangeNothing) {
  // Test h has a share of 0, so the player is held out. The last two depend on a field of the user
  // data: is_vip is not sent at all and likes_tests is sent as false, so neither test is entered.
  Seed({{"h", 0, {{"v"}}},
        {"e", 100, {{"f"}}},
        {"a", 100, {{"b"}}},
        {"missing", 100, {{"m"}}, Json::object(), "is_vip"},
        {"unmet", 100, {{"u"}}, Json::object(), "likes_tests"}});
  CrmService& first = StartCrm();
  // Forced before the sync, so the panel's answer, variant b, finds test a already there and must
  // leave it as it is.
  first.ForceAbtest("a", "old");
  const Result one = Sync(first, Json{{"likes_tests", false}});
  ASSERT_TRUE(one.reply.has_value()) << one.failure.value_or("");
  EXPECT_TRUE(log.Contains("Hold out Abtests Key:h"));
  EXPECT_FALSE(first.HasAbtest("h"));
  EXPECT_FALSE(first.HasAbtest("missing"));
  EXPECT_FALSE(first.HasAbtest("unmet"));
  EXPECT_TRUE(log.Contains("Abtest is already registered Key:a Variant Key: b"));
  EXPECT_TRUE(first.IsInThisVariant("a", "old"));
  EXPECT_TRUE(first.HasAbtest("e"));

  // A fresh cache asks again: every place is old news to the panel.
  persistence->Remove("crm_persistence");
  // Emptying the store leaves this service with no tests, while the panel still remembers the user
  // from the first sync.
  CrmService& second = StartCrm();
  const Result two = Sync(second, Json{{"likes_tests", false}});
  ASSERT_TRUE(two.reply.has_value());
  bool sawE = false;
  for (const ParticipantAbtest& p : two.reply->ParticipantAbtests)
    if (p.abtest.Key == "e") {
      sawE = true;
      // The place is still reported as joined, but not as newly registered.
      EXPECT_FALSE(p.IsRegisteredNow);
      EXPECT_EQ(p.Status, ParticipantStatus::Joined);
    }
  EXPECT_TRUE(sawE);
  // The service takes over just the places registered by this very request, so the emptied map
  // stays empty.
  EXPECT_FALSE(second.HasAbtest());

  const auto entered = Sent("crm_test_enter");
  std::vector<std::string> statuses;
  for (const auto& event : entered) statuses.push_back(event.fields.at("status") + ":" + event.fields.at("test_key"));
  // The events cover both syncs. The second adds none, and the tests that were skipped or already
  // stored do not show up either.
  EXPECT_EQ(statuses, (std::vector<std::string>{"hold_out:h", "in_test:e"}));
  // A player who is held out has no variant, so the field is left out, not sent empty.
  EXPECT_FALSE(entered[0].fields.contains("variant_key"));
}

TEST_F(Crm, NoReachabilityFailsAtOnceWithoutARequest) {
  // Set before the service syncs; the check comes ahead of the request, so the panel's count stays
  // at 0.
  engine().application().internetReachability = engine::NetworkReachability::NotReachable;
  CrmService& service = StartCrm();
  const Result result = Sync(service);
  // Comparing an optional with text also fails when there is no value, so this covers a sync that
  // did not fail.
  EXPECT_EQ(result.failure, "Network is not reachable");
  EXPECT_EQ(panel->RequestCount(), 0);
  const auto failed = Sent("crm_test_fail");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].fields.at("status"), "network_is_not_reachable");
}

// None of the three keys has the accepted form. The error names the setting to correct, while the
// key's value must not get into the message or the log.
TEST_F(Crm, AKeyMissingOrOfTheWrongFormSendsNothingAndNamesOnlyTheSetting) {
  for (const char* key : {"", "short", "Test-key-0123456789"}) {
    SCOPED_TRACE(key);
    CrmService& service = StartCrm(Settings(key));
    const Result result = Sync(service);
    ASSERT_TRUE(result.failure.has_value());
    EXPECT_NE(result.failure->find("ISLES_PANEL_KEY"), std::string::npos) << *result.failure;
    // An empty key is left out because searching for empty text succeeds in any string.
    if (*key != '\0') {
      EXPECT_EQ(result.failure->find(key), std::string::npos);
      EXPECT_FALSE(log.Contains(key));
    }
  }
  EXPECT_EQ(panel->RequestCount(), 0);
}

TEST_F(Crm, ADownServerFailsOnceAndTheCachedAssignmentStays) {
  Seed({{"a", 100, {{"b"}}}});
  // Fills the store while the server is up; the restarted service below lives on that.
  ASSERT_TRUE(Sync(StartCrm()).reply.has_value());
  panel.Stop();
  CrmService& restarted = StartCrm();
  const Result result = Sync(restarted);
  ASSERT_TRUE(result.backend.has_value()) << result.failure.value_or("");
  EXPECT_EQ(result.backend->Code(), "50001");
  // A failed sync does not clear the map that was read at the start.
  EXPECT_TRUE(restarted.IsInThisVariant("a", "b"));
  const auto failed = Sent("crm_test_fail");
  ASSERT_EQ(failed.size(), 1u);
  // Just the beginning is compared; the detail behind it describes the connection error and may
  // differ between systems.
  EXPECT_TRUE(failed[0].fields.at("status").starts_with("Msg: Couldn't send request., Detail: "))
      << failed[0].fields.at("status");
}

TEST_F(Crm, ATimeOutEndsTheRequestAfterTwentySeconds) {
  Seed({{"a", 100, {{"b"}}}});
  // The panel holds its answer for 25 seconds, longer than the 20 the client waits, so the
  // time-out comes first.
  panel->StallNext(25000);
  CrmService& service = StartCrm();
  // A steady clock, so that a change of the system time cannot distort the measured wait.
  const auto started = std::chrono::steady_clock::now();
  const Result result = Sync(service);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_TRUE(result.backend.has_value()) << result.failure.value_or("");
  // A time-out has its own code, apart from the 50001 of a server that cannot be reached.
  EXPECT_EQ(result.backend->Code(), "50003");
  EXPECT_EQ(result.backend->Msg(), "Couldn't send request. Timeout.");
  EXPECT_EQ(result.backend->Detail(), "Request timeout");
  // Half a second of slack for timers. The wait is real, so this test takes about 20 seconds.
  EXPECT_GE(waited, 19.5);
  EXPECT_TRUE(log.Contains("Abtest Check Timeout"));
  const auto failed = Sent("crm_test_fail");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].fields.at("status"), "Msg: Couldn't send request. Timeout., Detail: Request timeout");
  EXPECT_FALSE(service.HasAbtest());
}

// A forced variant lives in the service's memory alone: it is neither stored nor reported as an
// event.
TEST_F(Crm, ForcingAVariantAnswersAtOnceAndKeepsNothing) {
  CrmService& service = StartCrm();
  EXPECT_FALSE(service.IsInThisVariant("dv-no-meta-test", "dv-nm-no-meta"));
  service.ForceAbtest("dv-no-meta-test", "B");
  EXPECT_TRUE(service.IsInThisVariant("dv-no-meta-test", "B"));
  // Variant keys are compared with their case, so b is not B.
  EXPECT_FALSE(service.IsInThisVariant("dv-no-meta-test", "b"));
  service.ForceAbtest("dv-no-meta-test", "b");
  EXPECT_TRUE(service.IsInThisVariant("dv-no-meta-test", "b"));
  EXPECT_FALSE(persistence->Has("crm_persistence"));
  EXPECT_TRUE(Sent("crm_test_enter").empty());
  // Forcing the same test again replaced its variant and did not add a second entry.
  EXPECT_EQ(service.GetTests().size(), 1u);
}

TEST_F(Crm, AStoredMapThatDoesNotReadIsKeptAsideWithOneWarning) {
  // A number stands where the record of test a should be, so the map cannot be read back.
  persistence->SetValue("crm_persistence", Json{{"a", 5}});
  CrmService& service = StartCrm();
  EXPECT_FALSE(service.HasAbtest());
  EXPECT_EQ(log.Count("The stored A/B tests cannot be read"), 1u);
  // The unreadable value is moved unchanged to a key of its own, and the service starts with no
  // tests.
  EXPECT_EQ(persistence->GetValue("crm_persistence.corrupt", Json()), Json(R"({"a":5})"));
  EXPECT_EQ(service.PayloadText(), "{}");
}

TEST_F(Crm, ListingAsksTheFilteredPageAndReadsTheTests) {
  Seed({{"a", 100, {{"b"}}}, {"c", 100, {{"d"}}}});
  CrmService& service = StartCrm();
  // A status bound that is not given is left out of the address. The page size comes before the
  // page number in the arguments.
  EXPECT_EQ(
      service.ListAbtestsUrl(AbtestStatus::Started, std::nullopt, "org.isles.game", 10, 2),
      panel.url() + "/crm/abtests?filters.bundle_id=org.isles.game&page_size=10&page_number=2&min_status=Started");
  // The & and = inside the bundle id are percent-encoded; unescaped, they would split it into
  // further query parameters.
  EXPECT_EQ(service.ListAbtestsUrl(std::nullopt, AbtestStatus::Paused, "a&b=c", 1, 1),
            panel.url() + "/crm/abtests?filters.bundle_id=a%26b%3Dc&page_size=1&page_number=1&max_status=Paused");
  std::optional<ListAbtestsRes> listed;
  // With one test to a page, page 2 skips a and holds c.
  service.ListAbtests([&](const ListAbtestsRes& reply) { listed = reply; },
                      [](const std::exception& e) { ADD_FAILURE() << e.what(); }, AbtestStatus::Started, std::nullopt,
                      std::nullopt, 1, 2);
  ASSERT_TRUE(FramesUntil([&] { return listed.has_value(); }));
  ASSERT_EQ(listed->Abtests.size(), 1u);
  EXPECT_EQ(listed->Abtests[0].Key, "c");
  EXPECT_EQ(listed->Abtests[0].Status, AbtestStatus::Started);
  EXPECT_EQ(listed->Abtests[0].Variants.at(0).Key, "d");
}

TEST_F(Crm, TheRegistrationCarriesTheInstallsFacts) {
  CrmService& service = StartCrm();
  // The caller sends app_version itself, a field the service fills in too, so the body shows which
  // of the two is kept.
  ASSERT_TRUE(Sync(service, Json{{"is_first_install", true}, {"app_version", "caller's"}}).reply.has_value());
  const auto bodies = panel->Registrations();
  ASSERT_EQ(bodies.size(), 1u);
  // The body was parsed by the panel, so these are the values that really went over the wire.
  EXPECT_EQ(bodies[0]["bundle_id"], "org.isles.game");
  EXPECT_EQ(bodies[0]["user_id"], user->GetUserId());
  // The caller's values win over the service's own.
  EXPECT_EQ(bodies[0]["user_data"],
            (nlohmann::json{{"is_first_install", true}, {"app_version", "caller's"}, {"is_new_install", true}}));
}

}  // namespace
