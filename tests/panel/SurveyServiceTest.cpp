// The survey service against the panel's stand-in on loopback: the list,
// the fill page's completion links and their validation, over the wire.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "framework/services/ThreadDispatcherService.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/engine/GameObject.h"
#include "services/SdkTestSupport.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/attribution/AppsflyerMono.h"
#include "services/ads/attribution/DeepLinkSettings.h"
#include "services/engagement/surveys/SurveyService.h"
#include "support/SurveyPage.h"

namespace {

using Reason = ValidateSurveyCompletionFailReason;

// Adds a real attribution client with its own loopback server, because the survey service compares
// a link's attribution id with this device's. Links are made by filling in the panel's web page
// and then handed to the host object, as the SDK would do.
class Surveys : public panel_testing::PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    DeepLinkSettings::ResetInstance();
    attributionClient = std::make_unique<attribution::AttributionClient>(attribution::AttributionSettings{
        attributionServer.url(), attributionServer.key(), dataDir() / "attribution", main.poster(), {}});
    attributionClient->Init();
    attributionClient->Start();
    // The client's callbacks are posted to main and run only when it is drained, so frames alone
    // would never bring the id. If it does not come, ASSERT leaves SetUp here; TearDown still
    // works because the later members are null.
    ASSERT_TRUE(FramesUntil([&] {
      main.Drain();
      return !attributionClient->AttributionId().empty();
    }));
    AnalyticsAdapterMap adapters;
    adapters.Add(std::make_unique<ByteBrewAdapter>(mono.get(), AnalyticsEventType::Standard, eventSdk.get()));
    adapters.Add(std::make_unique<AppsflyerAnalyticsAdapter>(mono.get(), persistence.get(), AnalyticsEventType::None,
                                                             false, attributionClient.get()));
    // Replaces the base fixture's analytics, this time with an adapter that has a live attribution
    // client behind it.
    analytics = std::make_unique<AnalyticsService>(persistence.get(), &att, mono.get(), std::move(adapters));
    analytics->OnInit();
    dispatcher = std::make_unique<ThreadDispatcherService>(mono.get());
    dispatcher->OnInit();
    // Kept so that tests can make links that match this device, or knowingly use another id.
    attributionId = attributionClient->AttributionId();
  }
  // The survey service goes first as it points at the dispatcher and analytics, then analytics,
  // whose adapter points at the attribution client.
  void TearDown() override {
    if (surveys) surveys->OnDestroy();
    surveys.reset();
    dispatcher.reset();
    analytics.reset();
    attributionClient.reset();
    PanelTest::TearDown();
  }

  static nlohmann::json SurveyJson(const std::string& id, const std::string& key, int status = 1) {
    // The default status 1 matches the filter in the list request; a survey with status 2 is left
    // out of the list but can still be looked up by key. The inner braces around the question make
    // an array of one object.
    return {{"id", id},
            {"app_id", "org.isles.game"},
            {"name", "Survey " + key},
            {"key", key},
            {"velk_script_str", "AddCurrency(\"diamond\", 999)"},
            {"status", status},
            {"questions", {{{"id", "q1"}, {"survey_id", id}, {"type", 0}, {"text", "How is it?"}, {"order", 1}}}}};
  }
  void SeedSurveys(const std::vector<nlohmann::json>& list) { panel->SetSurveys(nlohmann::json(list).dump()); }

  // With waitForSync false it returns straight after OnInit, so a test can look at the service
  // while the list is still on its way. Called again it acts as a restart over the same store and
  // host, and references from earlier calls are dead. Handlers are not carried over: call Listen
  // after Start.
  SurveyService& Start(bool waitForSync = true) {
    if (surveys) {
      surveys->OnDestroy();
    }
    surveys = std::make_unique<SurveyService>(persistence.get(), user.get(), analytics.get(), dispatcher.get(),
                                              mono.get(), Settings());
    surveys->OnInit();
    if (waitForSync) {
      // EXPECT, since the function must return a reference; a sync that never ends is reported and
      // the test goes on.
      EXPECT_TRUE(FramesUntil([&] { return !surveys->IsSyncingSurveys(); }));
    }
    return *surveys;
  }
  AppsflyerMono* Host() { return analytics->GetAdapter<AppsflyerAnalyticsAdapter>()->GetAppsflyerMono(); }

  // Answers the survey in its web page; the page's completion link.
  std::string Answer(const std::string& surveyId, const std::string& attribution) {
    return testing_support::AnswerSurveyPage(panel.url(), surveyId, user->GetUserId(), attribution);
  }
  // Parses the address as a link from outside would be, so names and escaping are tested too. A
  // failed parse ends this helper, not the calling test.
  void HandIn(const std::string& link, bool deferred = false) {
    attribution::DeepLink parsed;
    std::string error;
    ASSERT_TRUE(attribution::ParseDeepLinkUrl(link, deferred, parsed, error)) << error;
    Host()->HandleDeepLink(&parsed);
  }

  struct Outcome {
    std::vector<SurveyDeepLinkData> validated;
    std::vector<std::pair<Reason, std::string>> failed;
  };
  // Listens to the current service alone and writes through a reference, so outcome has to live
  // for as long as validations can still be raised. Events raised during OnInit come too early to
  // be heard.
  void Listen(Outcome& outcome) {
    surveys->OnSurveyCompleteValidated.Subscribe(Event<const SurveyDeepLinkData&>::Handler::From(
        [&outcome](const SurveyDeepLinkData& d) { outcome.validated.push_back(d); }));
    surveys->OnSurveyCompleteValidationFailed.Subscribe(
        Event<const SurveyDeepLinkData&, Reason, const std::string&>::Handler::From(
            [&outcome](const SurveyDeepLinkData&, Reason r, const std::string& t) {
              outcome.failed.emplace_back(r, t);
            }));
  }

  LocalServer<local_services::AttributionServer> attributionServer;
  // Declared before the attribution client, which posts its callbacks here and so must be
  // destroyed first.
  services_testing::MainThread main;
  std::unique_ptr<attribution::AttributionClient> attributionClient;
  std::unique_ptr<ThreadDispatcherService> dispatcher;
  std::unique_ptr<SurveyService> surveys;
  std::string attributionId;
};

TEST_F(Surveys, TheListAsksWithItsFiltersAndOffersTheFirstSurveyNotStored) {
  // Of the four, C falls out by its status and the second A by its repeated key, which leaves "sa"
  // and "sb".
  SeedSurveys({SurveyJson("sa", "A"), SurveyJson("sb", "B"), SurveyJson("sc", "C", 2), SurveyJson("sa2", "A")});
  SurveyDeepLinkData done;
  done.SurveyId = "sa";
  done.IsValidated = true;
  // Written before the start, as an earlier run would have left it: survey A is already completed.
  persistence->SetValue(SurveyService::SurveyDeepLinkDataMapKey, Json{{"sa", done.ToJson()}});
  SurveyService& service = Start(false);
  // No frame has run since OnInit, so the list cannot have been taken in yet.
  EXPECT_TRUE(service.IsSyncingSurveys());
  EXPECT_FALSE(service.GetFirstNonCompletedSurveyOnTheList().has_value()) << "none while syncing";
  ASSERT_TRUE(FramesUntil([&] { return !service.IsSyncingSurveys(); }));
  // The arguments are the bundle, the page size and the page number; the service adds the status,
  // version and operating system filters itself.
  EXPECT_EQ(service.ListSurveysUrl("org.isles.game", 100, 1),
            panel.url() +
                "/surveys?filters.bundle_id=org.isles.game&filters.status=1&filters.version=0.1.0&pageSize=100&"
                "pageNumber=1&filters.operating_system=1");
  // Published only, and a repeated key keeps the first.
  ASSERT_EQ(service.Surveys().size(), 2u);
  // "sa" and not "sa2": the first entry with a key wins.
  EXPECT_EQ(service.Surveys()[0].second.Id, "sa");
  EXPECT_EQ(service.Surveys()[0].second.Questions.at(0).Text, "How is it?");
  EXPECT_EQ(service.Surveys()[0].second.VelkScriptStr, "AddCurrency(\"diamond\", 999)") << "kept as text";
  const std::optional<Survey> first = service.GetFirstNonCompletedSurveyOnTheList();
  ASSERT_TRUE(first.has_value());
  // A heads the list but has a stored record, so the offer moves on to B.
  EXPECT_EQ(first->Key, "B");
  EXPECT_TRUE(log.Contains("Surveys Synced Successfully"));
}

TEST_F(Surveys, LookupsWaitForTheSyncAndGoToTheServerForKeysNotListed) {
  SeedSurveys({SurveyJson("sa", "A"), SurveyJson("sx", "x&y=1", 2)});
  // Holds up the list request, so that the lookup below is made while the sync is still running.
  panel->StallNext(300);
  SurveyService& service = Start(false);
  // The list request may reach the panel before or after this count is read, which is why the
  // check below allows one more and does not ask for an exact number.
  const int before = panel->RequestCount();
  std::optional<Survey> found;
  // The lookup is answered once the sync ends, from the list itself.
  service.GetSurveyByKey(
      "A", [&](const Survey& s) { found = s; }, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return found.has_value(); }));
  EXPECT_FALSE(service.IsSyncingSurveys());
  EXPECT_EQ(found->Id, "sa");
  EXPECT_LE(panel->RequestCount(), before + 1) << "the list answered it, no lookup of its own";

  // Not in the list (not published): asked by key, escaped.
  std::optional<Survey> unlisted;
  // The key contains & and =, which unescaped would split the query into two parameters and look
  // for "x".
  service.GetSurveyByKey(
      "x&y=1", [&](const Survey& s) { unlisted = s; }, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return unlisted.has_value(); }));
  EXPECT_EQ(unlisted->Id, "sx");

  std::optional<std::pair<GetSurveyByKeyFailReason, std::string>> missing;
  service.GetSurveyByKey("nope", nullptr,
                         [&](GetSurveyByKeyFailReason r, const std::string& t) { missing.emplace(r, t); });
  ASSERT_TRUE(FramesUntil([&] { return missing.has_value(); }));
  EXPECT_EQ(missing->first, GetSurveyByKeyFailReason::NotFound);
  EXPECT_EQ(missing->second, "Survey not found");

  // The flag tells whether the survey is already completed, and the address comes with it.
  std::optional<std::pair<bool, std::string>> address;
  service.GetSurveyUrl(
      "A", [&](bool handled, const std::string& url) { address.emplace(handled, url); }, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return address.has_value(); }));
  EXPECT_FALSE(address->first);
  // Survey id, user id and attribution id make up the path, so the page can put them into its
  // completion link and the device can compare them later.
  EXPECT_EQ(address->second, panel.url() + "/surveys/fill/sa/" + user->GetUserId() + "/" + attributionId);
}

TEST_F(Surveys, TheFillPagesLinkIsValidatedOnceAndEndsTheOffer) {
  SeedSurveys({SurveyJson("sa", "A"), SurveyJson("sb", "B")});
  SurveyService& service = Start();
  Outcome outcome;
  Listen(outcome);
  const std::string link = Answer("sa", attributionId);
  ASSERT_FALSE(link.empty());
  HandIn(link);
  // Waits for either result, so a refusal fails the next check at once and does not run into the
  // time limit.
  ASSERT_TRUE(FramesUntil([&] { return !outcome.validated.empty() || !outcome.failed.empty(); }));
  ASSERT_EQ(outcome.validated.size(), 1u);
  EXPECT_TRUE(service.IsSurveyDeepLinkCalledBefore("sa"));
  EXPECT_EQ(service.GetFirstNonCompletedSurveyOnTheList()->Key, "B");
  // Kept whole, to show further down that handing in the link again changes nothing.
  const Json stored = persistence->GetValue(SurveyService::SurveyDeepLinkDataMapKey, Json());
  EXPECT_EQ(stored["sa"]["is_validated"], true);
  EXPECT_EQ(stored["sa"]["token"], "") << "only the id and the flags stay";
  const auto sent = Sent("survey_completed");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].fields.at("is_validated"), "True");
  // The token and signature prove the completion, so they must not leave with the event.
  EXPECT_EQ(sent[0].fields.count("token"), 0u);
  EXPECT_EQ(sent[0].fields.count("signature"), 0u);

  std::optional<bool> handled;
  service.GetSurveyUrl(
      "A", [&](bool h, const std::string&) { handled = h; }, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return handled.has_value(); }));
  EXPECT_TRUE(*handled) << "the address of a completed survey says so";

  // The same link again: already completed, record unchanged, no request.
  const int validates = panel->ValidateCount();
  HandIn(link);
  ASSERT_TRUE(FramesUntil([&] { return !outcome.failed.empty(); }));
  EXPECT_EQ(outcome.failed[0], std::make_pair(Reason::AlreadyCompleted, std::string("Survey is already completed")));
  EXPECT_EQ(persistence->GetValue(SurveyService::SurveyDeepLinkDataMapKey, Json()), stored);
  EXPECT_EQ(panel->ValidateCount(), validates);
  // "deep_link_sub6=" is 15 characters long, so the cut starts at the signature and takes its 64
  // characters. The search covers the log of the whole test so far.
  for (const std::string& line : log.texts())
    EXPECT_EQ(line.find(link.substr(link.find("deep_link_sub6=") + 15, 64)), std::string::npos) << line;

  // Deleting the answer offers it again; a second delete finds none.
  bool deleted = false;
  service.DeleteSurveyAnswerByParticipant(
      "sa", [&] { deleted = true; }, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return deleted; }));
  // The local record goes along with the server's answer; otherwise A would stay withheld.
  EXPECT_FALSE(service.IsSurveyDeepLinkCalledBefore("sa"));
  // A comes before B in the list, so it is first again.
  EXPECT_EQ(service.GetFirstNonCompletedSurveyOnTheList()->Key, "A");
  std::optional<std::pair<DeleteSurveyAnswerByParticipantFailReason, std::string>> again;
  // Here the local record is already gone, so NotFound also shows that the call reports the
  // missing answer and does not pass for a success.
  service.DeleteSurveyAnswerByParticipant(
      "sa", nullptr, [&](DeleteSurveyAnswerByParticipantFailReason r, const std::string& t) { again.emplace(r, t); });
  ASSERT_TRUE(FramesUntil([&] { return again.has_value(); }));
  EXPECT_EQ(again->first, DeleteSurveyAnswerByParticipantFailReason::NotFound);
  EXPECT_EQ(again->second, "Survey answer not found");
}

TEST_F(Surveys, LinksThatDoNotProveACompletionAreStoredAsFailed) {
  SeedSurveys({SurveyJson("sa", "A"), SurveyJson("sb", "B"), SurveyJson("sc", "C")});
  SurveyService& service = Start();
  Outcome outcome;
  Listen(outcome);

  // Another bundle: refused on the device, the server is not asked.
  std::string other = Answer("sa", attributionId);
  // The 29 characters are the 15 of the parameter name with its equals sign and the 14 of the
  // bundle id. The new text is just as long, so the rest of the link is untouched.
  other.replace(other.find("deep_link_sub1=org.isles.game"), 29, "deep_link_sub1=org.other.game");
  const int validates = panel->ValidateCount();
  HandIn(other);
  ASSERT_TRUE(FramesUntil([&] { return outcome.failed.size() == 1; }));
  EXPECT_EQ(outcome.failed[0], std::make_pair(Reason::Invalid, std::string("Bundle id is invalid")));
  EXPECT_EQ(panel->ValidateCount(), validates);
  // A refused link still leaves a record, and a survey with a record is not offered again.
  EXPECT_TRUE(service.IsSurveyDeepLinkCalledBefore("sa"));

  // A changed signature: the server says no.
  std::string forged = Answer("sb", attributionId);
  // Changes the first character of the signature and keeps its length: '0' becomes '1' and
  // anything else becomes '0', so the result differs whatever the page produced.
  const size_t sig = forged.find("deep_link_sub6=") + 15;
  forged[sig] = forged[sig] == '0' ? '1' : '0';
  HandIn(forged);
  ASSERT_TRUE(FramesUntil([&] { return outcome.failed.size() == 2; }));
  EXPECT_EQ(outcome.failed[1], std::make_pair(Reason::Invalid, std::string("Survey completion is invalid")));
  // One request more than before: the device cannot judge a signature itself, so this link does go
  // to the server.
  EXPECT_EQ(panel->ValidateCount(), validates + 1);
  EXPECT_TRUE(service.IsSurveyDeepLinkCalledBefore("sb"));

  // A deferred link is not taken at all.
  HandIn(Answer("sc", attributionId), /*deferred=*/true);
  // There is no event to wait for, so a few frames give an unwanted reaction the chance to show.
  RunFrames(5);
  EXPECT_EQ(outcome.failed.size(), 2u);
  EXPECT_TRUE(outcome.validated.empty());
  EXPECT_FALSE(service.IsSurveyDeepLinkCalledBefore("sc"));
  // The two failures were not reported as completions either.
  EXPECT_TRUE(Sent("survey_completed").empty());
}

TEST_F(Surveys, WithoutTheNetworkOrThePanelNothingIsOfferedAndTheNextStartSyncsAgain) {
  SeedSurveys({SurveyJson("sa", "A")});
  // Set before the start, because the service looks at it when it is about to sync.
  engine().application().internetReachability = engine::NetworkReachability::NotReachable;
  const int before = panel->RequestCount();
  SurveyService& offline = Start(false);
  // The sync is skipped, not left pending; otherwise lookups would wait for an end that never
  // comes.
  EXPECT_FALSE(offline.IsSyncingSurveys());
  EXPECT_EQ(panel->RequestCount(), before) << "no list request";
  EXPECT_FALSE(offline.GetFirstNonCompletedSurveyOnTheList().has_value());
  engine().application().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  std::optional<Survey> found;
  offline.GetSurveyByKey(
      "A", [&](const Survey& s) { found = s; }, nullptr);
  // The network is back but no list was ever loaded, so the lookup has to ask the panel by key.
  ASSERT_TRUE(FramesUntil([&] { return found.has_value(); })) << "falls through to the server";

  // Applies to one request, which is the list request of the start below.
  panel->StatusNext(503, "{}");
  SurveyService& down = Start();
  EXPECT_FALSE(down.GetFirstNonCompletedSurveyOnTheList().has_value());
  // One entry, from the 503; the offline start did not log this failure.
  EXPECT_EQ(log.Count("Failed to sync surveys"), 1);
  // A failed sync leaves nothing behind that stops the next start from trying again.
  SurveyService& later = Start();
  EXPECT_EQ(later.GetFirstNonCompletedSurveyOnTheList()->Key, "A");
}

TEST_F(Surveys, AStoredMapThatDoesNotReadIsKeptAsideAndStartsEmpty) {
  SeedSurveys({SurveyJson("sa", "A")});
  // An array where a map by survey id is expected.
  persistence->SetValue(SurveyService::SurveyDeepLinkDataMapKey, Json::array({1, 2}));
  SurveyService& service = Start();
  EXPECT_EQ(log.Count("The stored surveys cannot be read"), 1);
  // The old value is set aside as its JSON text, a string and not an array.
  EXPECT_EQ(persistence->GetValue(SurveyService::SurveyDeepLinkDataMapCorruptKey, Json()), Json("[1,2]"));
  // Nothing counts as completed after the reset, so the first survey is offered.
  EXPECT_EQ(service.GetFirstNonCompletedSurveyOnTheList()->Key, "A");
}

// Links for another player or device fail on the device; links missing a
// part are kept as failed, or, with no survey id to keep them under, only
// logged. None of them asks the panel.
TEST_F(Surveys, LinksForAnotherPlayerOrWithPartsMissingNeverReachThePanel) {
  SeedSurveys({SurveyJson("sa", "A"), SurveyJson("sb", "B"), SurveyJson("sc", "C"), SurveyJson("sd", "D")});
  SurveyService& service = Start();
  Outcome outcome;
  Listen(outcome);
  // Cuts one parameter out, from its & up to the next: "&a=1&b=2" without "a" gives "&b=2". For
  // the last parameter no further & is found and the erase runs to the end. The name must be
  // present and not come first after the question mark, or erase throws.
  auto without = [](std::string link, const std::string& name) {
    const size_t at = link.find("&" + name + "=");
    return link.erase(at, link.find('&', at + 1) - at);
  };
  std::string otherUser = Answer("sa", attributionId);
  // The fixture's user id starts with 0, so putting f there gives another id of the same length.
  otherUser.replace(otherUser.find("deep_link_sub3=") + 15, 1, "f");
  const int validates = panel->ValidateCount();

  HandIn(otherUser);
  // The page is filled in for a foreign attribution id, so the user id matches and the check fails
  // at the next part.
  HandIn(Answer("sb", "0123456789abcdef0123456789abcdef"));
  ASSERT_TRUE(FramesUntil([&] { return outcome.failed.size() == 2; }));
  EXPECT_EQ(outcome.failed[0], std::make_pair(Reason::Invalid, std::string("User id is invalid")));
  EXPECT_EQ(outcome.failed[1], std::make_pair(Reason::Invalid, std::string("Appsflyer id is invalid")));
  EXPECT_TRUE(service.IsSurveyDeepLinkCalledBefore("sa"));
  EXPECT_TRUE(service.IsSurveyDeepLinkCalledBefore("sb"));

  // Without the token there is nothing to validate, but the survey id is still there to keep a
  // record under.
  HandIn(without(Answer("sc", attributionId), "deep_link_sub5"));
  // This parameter carries the survey id, the key of the stored map, so without it no record can
  // be made.
  HandIn(without(Answer("sd", attributionId), "deep_link_sub2"));
  RunFrames(5);
  // One entry, for C; the link without a survey id gets its own message below.
  EXPECT_EQ(log.Count("Deep Link Data is not valid"), 1u);
  const Json stored = persistence->GetValue(SurveyService::SurveyDeepLinkDataMapKey, Json());
  EXPECT_EQ(stored["sc"]["is_deep_link_data_valid"], false) << "kept, so C is not offered again";
  EXPECT_EQ(log.Count("Survey Id is not found in deep link data"), 1u);
  EXPECT_FALSE(service.IsSurveyDeepLinkCalledBefore("sd"));
  // A, B and C all have records by now, failed or not valid, so D is the first one left.
  EXPECT_EQ(service.GetFirstNonCompletedSurveyOnTheList()->Key, "D");
  // Incomplete links raise no failure event; the two counted are the foreign user and the foreign
  // device.
  EXPECT_EQ(outcome.failed.size(), 2u);
  EXPECT_EQ(panel->ValidateCount(), validates);
}

// A link the attribution host kept from an earlier run is shown at start,
// without its proof, and is not validated.
TEST_F(Surveys, LinksKeptFromAnEarlierRunAreLoggedAtStartNotValidated) {
  SeedSurveys({SurveyJson("sa", "A")});
  const std::string link = Answer("sa", attributionId);
  // No survey service exists yet, so the host keeps the link until one starts.
  HandIn(link);
  const int validates = panel->ValidateCount();
  SurveyService& service = Start();
  RunFrames(5);
  // The service did find the kept link at start, so the unchanged request count below is not for
  // want of a link.
  EXPECT_EQ(log.Count("Deep Link Data: "), 1u);
  EXPECT_EQ(panel->ValidateCount(), validates);
  // Without a record the survey stays on offer, and the player can still complete it.
  EXPECT_FALSE(service.IsSurveyDeepLinkCalledBefore("sa"));
  EXPECT_EQ(service.GetFirstNonCompletedSurveyOnTheList()->Key, "A");
  const std::string signature = link.substr(link.find("deep_link_sub6=") + 15, 64);
  // The token is the 32 characters after its parameter name, which is also 15 characters long with
  // the equals sign.
  const std::string token = link.substr(link.find("deep_link_sub5=") + 15, 32);
  // Goes through the whole log, since the line written at start shows the link's data and must
  // leave both values out.
  for (const std::string& line : log.texts()) {
    EXPECT_EQ(line.find(signature), std::string::npos) << line;
    EXPECT_EQ(line.find(token), std::string::npos) << line;
  }
}

}  // namespace
