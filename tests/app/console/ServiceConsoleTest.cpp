/*
 * Runs the console commands that reach the game's services, with the panel, the event collector
 * and the attribution server running on loopback. The fixture owns the servers, writes their
 * addresses into a services file and configures the clients from it. A test then types a command
 * and either reads the console at once or runs frames until a server's answer shows up in the
 * captured log. Console and log are checked separately, because several commands write their
 * result to the log alone. The log keeps growing during a test, so it is cleared before lines are
 * counted or found missing. Two derived fixtures change only the surveys that the panel publishes.
 */
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/LocalServices.h"
#include "app/console/ConsoleGameFixture.h"
#include "app/engagement/SurveyHandlerService.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/services/IUserService.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "generated/MetaContext.h"
#include "platform/local_services/StandIn.h"
#include "platform/panel/server/PanelServer.h"
#include "save/persistence/ICorePersistenceService.h"
#include "screens/popups/RecoverResultPopup.h"
#include "screens/popups/SurveyPopup.h"
#include "services/ads/ads_service/IAdsService.h"
#include "services/ads/analytics/AppsflyerAnalyticsAdapter.h"
#include "services/ads/analytics/IAnalyticsService.h"
#include "services/ads/mediation/IMediationAdapter.h"
#include "services/engagement/ab_tests/ICrmService.h"
#include "services/engagement/redeem_codes/RedeemCodeService.h"
#include "services/engagement/surveys/SurveyService.h"
#include "support/LocalServer.h"
#include "support/SurveyPage.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

// Used both to build the panel server and in the services file, so that the two sides hold the
// same key.
const std::string kPanelKey = "Test_key*0123456789";
// In seconds since the Unix epoch. The game and the panel both start from it.
constexpr double kClockStart = 1767225600;  // 2026-01-01

// Builds one survey record as the panel takes it. The display name comes from the key, so
// gold_survey is named "Survey gold_survey", the text the listing test expects. The outermost
// braces of the questions make an array, here with a single question object.
nlohmann::json SurveyJson(const std::string& id, const std::string& key, const std::string& script) {
  return {{"id", id},
          {"app_id", "org.isles.game"},
          {"name", "Survey " + key},
          {"key", key},
          {"velk_script_str", script},
          {"status", 1},
          {"questions", {{{"id", "q1"}, {"survey_id", id}, {"type", 0}, {"text", "How is it?"}, {"order", 1}}}}};
}

bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

// The game started with a services file that names the panel, the event
// collector and the attribution server on loopback, the panel holding the
// fixture's surveys and one A/B test, and the debug log switched on.
class ServiceConsoleTest : public ConsoleGameTest {
 protected:
  void PrepareData(const std::filesystem::path& dataDir) override {
    ConsoleGameTest::PrepareData(dataDir);
    // The panel refuses requests signed too far from its own clock.
    clockStart = kClockStart;
    panel->SetClock(kClockStart);
    // Kept so that TearDown can put the flag back; it is a static and outlives the fixture.
    loggable = Dbg::isLoggable;
    Dbg::isLoggable = true;
    // The call is virtual, so a derived fixture's own list is published from here without
    // repeating the rest of the setup.
    panel->SetSurveys(nlohmann::json(Surveys()).dump());
    // One test, k, that takes in 100 percent and splits it evenly over two variants. list_abtests
    // prints a variant as key, id and name, so the first one reads "Variant: v1 => 1, n1".
    panel->SetSeed(nlohmann::json::array({{{"id", "t-k"},
                                           {"app_id", "org.isles.game"},
                                           {"name", "k"},
                                           {"key", "k"},
                                           {"test_percent", 100},
                                           {"status", 1},
                                           {"expression", ""},
                                           {"variants",
                                            {{{"id", "1"}, {"key", "v1"}, {"name", "n1"}, {"percentage", 50}},
                                             {{"id", "2"}, {"key", "v2"}, {"name", "n2"}, {"percentage", 50}}}},
                                           {"data", nlohmann::json::object()}}})
                       .dump());
    // Placed beside the data directory, not inside it.
    const std::filesystem::path file = dataDir.parent_path() / "services.json";
    // The stream is a temporary, destroyed at the end of this statement. The file is therefore
    // flushed and closed before its path goes to Configure.
    std::ofstream(file) << Json{{"analytics", {{"url", collector.url()}, {"sdk_key", collector.key()}}},
                                {"attribution", {{"url", attribution.url()}, {"dev_key", attribution.key()}}},
                                {"panel", {{"url", panel.url()}, {"key", kPanelKey}}}}
                               .dump();
    LocalServices::Shutdown();  // an earlier start in this process built its clients without a file
    LocalServices::Configure(file);
  }
  // Undoes the process-wide settings of PrepareData once the base class has finished: the clients
  // are shut down, an empty path replaces the services file and the debug flag gets its old value.
  // The servers are members, so they still exist while this runs.
  void TearDown() override {
    ConsoleGameTest::TearDown();
    LocalServices::Shutdown();
    LocalServices::Configure({});
    Dbg::isLoggable = loggable;
  }

  // What the panel publishes.
  virtual std::vector<nlohmann::json> Surveys() const {
    // The order matters: the listing test expects gold_survey first, and the popup test expects
    // the first open survey to be the one that gives gold.
    return {SurveyJson("s-gold", "gold_survey", R"(#AddCurrency("currency":"gold","amount":50))"),
            SurveyJson("s-none", "empty_survey", "")};
  }

  // Runs frames, giving the servers' threads real time, until `done` holds.
  bool Until(const std::function<bool()>& done, double seconds = 30) {
    // Measured on the steady clock, so the limit is real time and not game time. With the sleep of
    // 10 ms a turn, 30 seconds allow at most about 3000 frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      // Asked before the frame, so a condition that already holds costs no frame. It is called on
      // every turn and should therefore only read.
      if (done()) return true;
      Frames(1);
      // Near the frames' own pace, so the game's clock keeps to the panel's.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, so that a result of the final frame still counts when the time has run out.
    return done();
  }
  // Types the line and runs frames until the console or the log shows `line`.
  std::vector<std::string> TypeUntil(const std::string& typed, const std::string& shown) {
    // Only the console is cleared here. Text that an earlier command left in the log would end the
    // wait at once, so a test that waits for the same text again must clear the log itself.
    VelkConsoleLogger::Clear();
    Console().Execute(typed);
    // A timeout is recorded as a failure but does not stop the helper; the caller still gets the
    // lines written so far.
    EXPECT_TRUE(Until([&] { return log.Contains(shown); })) << typed << " never wrote " << shown;
    // Gives lines that follow the awaited one a chance to arrive before the console is read.
    Frames(2);
    return Lines();
  }
  // The survey list is fetched once a run, at start.
  void WaitForSurveys() {
    // An assertion in a helper leaves only the helper: after a timeout the test is marked as
    // failed, but its body goes on.
    ASSERT_TRUE(Until([] { return !AppServices::Survey()->IsSyncingSurveys(); }));
  }
  // The whole console output of a command that prints nothing itself. Comparing with it shows that
  // the command stayed silent.
  static std::vector<std::string> Echo(const std::string& typed) { return {"] " + typed}; }
  // The log's lines that hold `fragment`, with their severity.
  std::vector<testing_support::LogCapture::Line> Logged(const std::string& fragment) const {
    // The lines are copied, so the result stays usable after the log is cleared.
    std::vector<testing_support::LogCapture::Line> found;
    for (const auto& line : log.lines())
      if (line.text.find(fragment) != std::string::npos) found.push_back(line);
    return found;
  }
  // Cuts one query value out of a link. For name x in "a?x=1&y=2" the match is at 2, the value
  // starts at 4 and the next ampersand is at 5, which leaves "1". For y there is no further
  // ampersand; the length is then larger than what remains, and substr stops at the end. A missing
  // name gives an empty string. Nothing is decoded, and a name that is the tail of another
  // parameter's name would match there too.
  static std::string LinkValue(const std::string& link, const std::string& name) {
    const size_t at = link.find(name + "=");
    if (at == std::string::npos) return {};
    const size_t from = at + name.size() + 1;
    return link.substr(from, link.find('&', from) - from);
  }
  static double CurrencyOf(const std::string& id) {
    return CurrencyExtensions::GetCurrency(Contexts::sharedInstance().meta(), id);
  }
  // Looked up on every call instead of kept, so a test does not hold on to a layer across a
  // restart. The UI module must exist by then.
  UIPopupLayer& Layer() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }

  // The servers are built together with the fixture object, so their addresses are known when
  // PrepareData writes them to the services file.
  LocalServer<panel_server::PanelServer> panel{kPanelKey};
  LocalServer<local_services::AnalyticsCollector> collector;
  LocalServer<local_services::AttributionServer> attribution;
  bool loggable = false;
};

// Raises paid adverts through the mediation events, then compares each command's complete console
// output and finds the same lines in the log. The last-adverts lists count from 1 in order of
// arrival, and whole amounts print without decimals: 1.0 becomes "2. 1" in the interstitial list.
TEST_F(ServiceConsoleTest, TheAdvertCommandsPrintTheRecordsToTheConsoleAndTheLog) {
  IMediationAdapter* mediation = AppServices::Ads()->GetMediation();
  ASSERT_NE(mediation, nullptr);
  // As the mediation SDK reports paid adverts.
  mediation->OnRewardedAdRevenuePaidEvent.Raise("unit", 0.5);
  mediation->OnRewardedAdRevenuePaidEvent.Raise("unit", 1.25);
  for (const double revenue : {0.75, 1.0, 2.0}) mediation->OnInterstitialAdRevenuePaidEvent.Raise("unit", revenue);
  // A count nobody has kept yet reads 0, and reading it keeps nothing.
  ICorePersistenceService* persistence = AppServices::CorePersistenceService();
  // Both counts are fixed only after the events above, so the adverts were reported before the 4
  // was stored.
  persistence->Remove("total_rewarded_watched");
  persistence->Set("total_interstitial_watched", 4);

  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"get_last_rewarded_ad_revenue_paid_info", {"1. 0.5", "2. 1.25"}},
      // Both came before any advert was counted as watched: the first stays.
      {"get_first_rewarded_ad_revenue_paid_info", {"0. 0.5"}},
      {"get_last_interstitial_ad_revenue_paid_info", {"1. 0.75", "2. 1", "3. 2"}},
      {"get_first_interstitial_ad_revenue_paid_info", {"0. 0.75"}},
      {"get_total_rewarded_watched", {"Total Rewarded Watched: 0"}},
      {"get_total_interstitial_watched", {"Total Interstitial Watched: 4"}},
  };
  for (const auto& [typed, printed] : cases) {
    SCOPED_TRACE(typed);
    // Needed for the count of one below, because Logged matches any part of a line. The rewarded
    // list writes "2. 1.25", which would also match the interstitial list's "2. 1" and make two
    // hits.
    log.Clear();
    const std::vector<std::string> lines = Type(typed, 0);
    std::vector<std::string> expected = Echo(typed);
    expected.insert(expected.end(), printed.begin(), printed.end());
    EXPECT_EQ(lines, expected);
    for (const std::string& line : printed) {
      const auto logged = Logged("[AdsAnalyzerHelper]" + line);
      ASSERT_EQ(logged.size(), 1u) << line;
      EXPECT_EQ(logged[0].severity, engine::LogSeverity::Info);
    }
  }
  EXPECT_FALSE(persistence->Has("total_rewarded_watched"));
}

// Delivers one direct and one indirect link, then follows the stored records through lookup and
// deletion. The second code is there to show that deleting the first leaves other records alone.
TEST_F(ServiceConsoleTest, RedeemCodeLinksAreDeliveredAsTheSdkDeliversThemAndTheirRecordsDeleted) {
  const std::string bundle = engine->application().identifier;
  // Reads the stored map anew on each call, so it sees what the command before it did. A code
  // without a record gives a null value; indexing that temporary gives null again, so a missing
  // record fails the comparison instead of ending the test.
  auto stored = [](const std::string& code) {
    const Json map = AppServices::CorePersistenceService()->GetValue(RedeemCodeService::RedeemCodeDeepLinkDataMapKey,
                                                                     Json::object());
    return map.contains(code) ? map[code] : Json();
  };
  EXPECT_EQ(Type("redeem_code_deep_link_call true ABC"), Echo("redeem_code_deep_link_call true ABC"));
  EXPECT_EQ(stored("ABC")["bundle_id"], bundle);
  EXPECT_EQ(stored("ABC")["is_direct"], true);
  EXPECT_EQ(stored("ABC")["is_deep_link_data_valid"], true);
  EXPECT_TRUE(log.Contains("IsDirectDeepLink: True, DeepLinkKey: redeem_code"));
  Type("redeem_code_deep_link_call false DEF");
  EXPECT_EQ(stored("DEF")["is_direct"], false);
  EXPECT_TRUE(log.Contains("IsDirectDeepLink: False, DeepLinkKey: redeem_code"));

  EXPECT_EQ(Type("is_redeem_code_deep_link_called_before ABC"),
            (std::vector<std::string>{"] is_redeem_code_deep_link_called_before ABC", "True"}));
  EXPECT_EQ(Type("delete_redeem_code_claim ABC"),
            (std::vector<std::string>{"] delete_redeem_code_claim ABC", "Redeem Code Claim Deleted Successfully."}));
  EXPECT_TRUE(log.Contains("[RedeemCodeHelper]Redeem Code Claim Deleted Successfully."));
  // The same question as before the deletion, now with the opposite answer.
  EXPECT_EQ(Type("is_redeem_code_deep_link_called_before ABC"),
            (std::vector<std::string>{"] is_redeem_code_deep_link_called_before ABC", "False"}));
  EXPECT_TRUE(log.Contains("[RedeemCodeHelper]False"));
  EXPECT_TRUE(stored("ABC").is_null());
  EXPECT_FALSE(stored("DEF").is_null()) << "only the named code goes";
}

TEST_F(ServiceConsoleTest, TheRoundTripsOfTheDatabasePassAndSayItInTheLogOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"test_zip_compressor", "Zip compression and decompression test"},
      {"test_gzip_compressor", "Gzip compression and decompression test"},
      {"test_seven_zip_compressor", "7z compression and decompression test"},
      {"test_message_pack_serializer", "MessagePack serialization and deserialization test"},
      {"test_protobuf_serializer", "Protobuf serialization and deserialization test"},
  };
  for (const auto& [typed, outcome] : cases) {
    SCOPED_TRACE(typed);
    log.Clear();
    EXPECT_EQ(Type(typed, 0), Echo(typed));
    const auto passed = Logged(outcome + " passed.");
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0].severity, engine::LogSeverity::Info);
    EXPECT_TRUE(Logged(outcome + " failed.").empty());
  }

  // A container that may not unpack the records fails its round trip as an
  // error line, and the console goes on.
  const int64_t cap = CompressionUtils::maxDecompressedSize;
  CompressionUtils::maxDecompressedSize = 1;
  log.Clear();
  const std::vector<std::string> lines = Type("test_gzip_compressor", 0);
  CompressionUtils::maxDecompressedSize = cap;
  EXPECT_TRUE(Logged("Gzip compression and decompression test passed.").empty());
  const auto failed = Logged("Gzip compression and decompression test failed.");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].severity, engine::LogSeverity::Error);
  for (const std::string& line : lines) EXPECT_EQ(line.find("Execution failed"), std::string::npos) << line;
}

// Checks the form of the measurements and not their values, which differ from run to run.
TEST_F(ServiceConsoleTest, TheComparisonsWriteADurationAndASizePerStep) {
  // Returns the Info lines that contain the head, cut so that each starts with it. Whatever the
  // log puts in front is dropped, and the head's length can then be used to remove the head
  // itself.
  auto written = [this](const std::string& head) {
    std::vector<std::string> found;
    for (const auto& line : log.lines()) {
      const size_t at = line.text.find(head);
      if (at != std::string::npos && line.severity == engine::LogSeverity::Info) found.push_back(line.text.substr(at));
    }
    return found;
  };
  log.Clear();
  EXPECT_EQ(Type("compare_serializers", 0), Echo("compare_serializers"));
  for (const char* head :
       {"[DatabaseServiceHelper]Json: ", "[DatabaseServiceHelper]MessagePack: ", "[DatabaseServiceHelper]Protobuf: "}) {
    SCOPED_TRACE(head);
    const std::vector<std::string> lines = written(head);
    ASSERT_EQ(lines.size(), 1u);
    // What remains is a duration, " - " and a size: "X - 12KB" splits into X and 12KB. The part
    // before the dash must not be empty, and the end must carry one of the three units.
    const std::string rest = lines[0].substr(std::string(head).size());
    const size_t dash = rest.find(" - ");
    ASSERT_NE(dash, std::string::npos) << rest;
    EXPECT_FALSE(rest.substr(0, dash).empty()) << "a duration";
    EXPECT_TRUE(rest.ends_with("bytes") || rest.ends_with("KB") || rest.ends_with("MB")) << rest;
  }

  log.Clear();
  EXPECT_EQ(Type("compare_compression_methods", 0), Echo("compare_compression_methods"));
  EXPECT_EQ(written("[CompressionHelper]Protobuf serialization duration: ").size(), 1u);
  EXPECT_EQ(written("[CompressionHelper]Protobuf size: ").size(), 1u);
  for (const char* head : {"[CompressionHelper]Zip ", "[CompressionHelper]Gzip ", "[CompressionHelper]7z "}) {
    SCOPED_TRACE(head);
    // One line for each container, in which only the separating dash is checked.
    const std::vector<std::string> lines = written(head);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" - "), std::string::npos) << lines[0];
  }
}

TEST_F(ServiceConsoleTest, ListAbtestsWritesTheTestsToTheLogWhenThePanelAnswers) {
  log.Clear();
  // Waits for the last line of the listing, so the lines before it are in the log as well when the
  // comparison starts.
  const std::vector<std::string> lines = TypeUntil("list_abtests", "Variant: v2 => 2, n2");
  EXPECT_EQ(lines, Echo("list_abtests")) << "nothing to the console";
  const std::vector<std::string> expected = {"Abtest: k", "Variant: v1 => 1, n1", "Variant: v2 => 2, n2"};
  std::vector<std::string> written;
  // Goes through the log in its own order, so the comparison checks order and repetition together:
  // a line written twice would appear twice here. The text must come directly after a closing
  // bracket and end the line.
  for (const auto& line : log.lines())
    for (const std::string& text : expected)
      if (line.text.find("[-1] [") == 0 && line.text.ends_with("]" + text)) written.push_back(text);
  EXPECT_EQ(written, expected) << "in order, as the async lines";

  // A refused request: one line, none of it on the console (where only the
  // HTTP client's own error shows).
  panel->StatusNext(500, R"({"code":"10000","msg":"down"})");
  // The successful listing has to go, or its "Abtest: k" would fail the last check of this test.
  log.Clear();
  for (const std::string& line : TypeUntil("list_abtests", "Abtests List Failed"))
    EXPECT_EQ(line.find("Abtest"), std::string::npos) << line;
  EXPECT_EQ(log.Count("Abtests List Failed"), 1u);
  EXPECT_FALSE(log.Contains("Abtest: k"));
}

// Follows one survey from unanswered to completed: opening its page, answering it, delivering the
// link, being refused a second opening and deleting the answer. The steps build on each other, so
// their order cannot change.
TEST_F(ServiceConsoleTest, ASurveyAnsweredInItsPageIsProvedByTheConsolesLinkAndThenCountsAsCompleted) {
  WaitForSurveys();
  // A new install's attribution id comes once the server issues it.
  auto* adapter = AppServices::Analytics()->GetAdapter<AppsflyerAnalyticsAdapter>();
  // The id is part of the survey's address and of the proof, so it must be there before the survey
  // is opened.
  ASSERT_TRUE(Until([&] { return !adapter->GetAppsflyerId().empty(); }));
  SurveyService* surveys = AppServices::Survey();

  EXPECT_EQ(TypeUntil("is_survey_deep_link_called_before gold_survey", "Is Survey Completed Before: False"),
            (std::vector<std::string>{"] is_survey_deep_link_called_before gold_survey",
                                      "Is Survey Completed Before: False"}));
  // Emptied first, so that the address found afterwards can only come from this command.
  engine->application().lastOpenedUrl.clear();
  const std::vector<std::string> opened = TypeUntil("open_survey gold_survey", "Survey IsCalledBefore: False");
  ASSERT_EQ(opened.size(), 2u);
  // The 5 is the length of "URL: ", which leaves the bare address up to the end of the line.
  const std::string url = opened[1].substr(opened[1].find("URL: ") + 5);
  EXPECT_EQ(engine->application().lastOpenedUrl, url);

  // The player answers in the page, which hands out the completion link's
  // token and signature.
  const std::string user = AppServices::UserService()->GetUserId();
  const std::string attributionId = adapter->GetAppsflyerId();
  // The address is made of the survey's id, not its key, followed by the user id and the
  // attribution id.
  EXPECT_EQ(url, panel.url() + "/surveys/fill/s-gold/" + user + "/" + attributionId);
  const std::string link = testing_support::AnswerSurveyPage(panel.url(), "s-gold", user, attributionId);
  const std::string token = LinkValue(link, "deep_link_sub5");
  const std::string signature = LinkValue(link, "deep_link_sub6");
  ASSERT_FALSE(token.empty()) << link;
  ASSERT_FALSE(signature.empty()) << link;

  // The panel proves the answer only when the link carries this install's
  // bundle, survey id, user id, attribution id and the page's token.
  EXPECT_EQ(Type("survey_deep_link_call gold_survey " + token + " " + signature, 0),
            Echo("survey_deep_link_call gold_survey " + token + " " + signature));
  // The command names the survey by key, while the stored links are held under its id: gold_survey
  // here becomes s-gold. The console shows only the echo, so the stored link is what tells that
  // delivery is done.
  ASSERT_TRUE(Until([&] { return surveys->StoredLinks().contains("s-gold"); }));
  EXPECT_EQ(surveys->StoredLinks().at("s-gold").IsValidated, true) << "the panel took the proof";
  EXPECT_EQ(panel->ValidateCount(), 1);

  // The page's address is still stored here from the first opening; it is emptied so that a second
  // opening would show.
  engine->application().lastOpenedUrl.clear();
  const std::vector<std::string> again = TypeUntil("open_survey gold_survey", "Survey is already completed.");
  EXPECT_EQ(again, (std::vector<std::string>{"] open_survey gold_survey", "Survey IsCalledBefore: True, URL: " + url,
                                             "Survey is already completed."}));
  EXPECT_TRUE(engine->application().lastOpenedUrl.empty()) << "nothing is opened";
  EXPECT_EQ(TypeUntil("is_survey_deep_link_called_before gold_survey", "Is Survey Completed Before: True").back(),
            "Is Survey Completed Before: True");

  // The answer is deleted on the panel once; a second time it is not found.
  EXPECT_EQ(TypeUntil("delete_survey_answer_by_participant gold_survey", "Survey Answer Deleted Successfully.").back(),
            "Survey Answer Deleted Successfully.");
  log.Clear();
  // The failure reaches the log alone, so the console holds nothing but the echo.
  EXPECT_EQ(TypeUntil("delete_survey_answer_by_participant gold_survey", "Delete Survey Answer Failed. NotFound"),
            Echo("delete_survey_answer_by_participant gold_survey"));

  // A key the panel does not know: the lookup's failure, in the log only.
  log.Clear();
  EXPECT_EQ(TypeUntil("survey_deep_link_call no_such_survey T S", "Get SurveyByKey Failed. NotFound"),
            Echo("survey_deep_link_call no_such_survey T S"));
  const auto failed = Logged("[SurveyHelper]Get SurveyByKey Failed. NotFound");
  ASSERT_EQ(failed.size(), 1u);
  // This failure is logged as Info, unlike a failed compression round trip, which is logged as
  // Error.
  EXPECT_EQ(failed[0].severity, engine::LogSeverity::Info);
  // The count is still the one from the valid link, so the unknown key never got as far as
  // validation.
  EXPECT_EQ(panel->ValidateCount(), 1) << "nothing was delivered";
}

TEST_F(ServiceConsoleTest, SurveysAreListedOpenedAndTheirRecordsReset) {
  WaitForSurveys();
  // Waits for the second survey, the last to be listed. Each line gives key, id and name.
  const std::vector<std::string> listed = TypeUntil("list_surveys", "Survey: empty_survey");
  EXPECT_EQ(listed, (std::vector<std::string>{"] list_surveys", "Survey: gold_survey, s-gold => Survey gold_survey",
                                              "Survey: empty_survey, s-none => Survey empty_survey"}));

  engine->application().lastOpenedUrl.clear();
  const std::vector<std::string> opened = TypeUntil("open_survey empty_survey", "Survey IsCalledBefore: False");
  ASSERT_EQ(opened.size(), 2u);
  const std::string url = opened[1].substr(opened[1].find("URL: ") + 5);
  EXPECT_TRUE(StartsWith(url, panel.url())) << url;
  EXPECT_EQ(engine->application().lastOpenedUrl, url);

  SurveyHandlerService* handler = GameServices::SurveyHandler();
  // Puts one record in each list by hand, so that the reset commands have something to remove.
  // Shown surveys are recorded by key, rewarded ones by address.
  handler->AddToShowedSurveys("gold_survey");
  handler->AddToRewardedSurveys(url);
  EXPECT_EQ(Type("reset_showed_surveys", 0),
            (std::vector<std::string>{"] reset_showed_surveys", "Showed Surveys Reset Successfully."}));
  EXPECT_FALSE(handler->IsSurveyShowed("gold_survey"));
  EXPECT_EQ(Type("reset_rewarded_surveys", 0),
            (std::vector<std::string>{"] reset_rewarded_surveys", "Rewarded Surveys Reset Successfully."}));
  EXPECT_FALSE(handler->IsSurveyRewarded(url));
  // Saved at once: the next start reads empty lists.
  Restart();
  // The handler is asked for again, because the pointer above was taken before the restart.
  EXPECT_FALSE(GameServices::SurveyHandler()->IsSurveyShowed("gold_survey"));
  EXPECT_FALSE(GameServices::SurveyHandler()->IsSurveyRewarded(url));
}

TEST_F(ServiceConsoleTest, OpenSurveyPopupShowsTheFirstOpenSurveyWithWhatItsScriptGives) {
  WaitForSurveys();
  SurveyHandlerService* handler = GameServices::SurveyHandler();
  // Noted before the popup opens, to compare with the balance after it.
  const double gold = CurrencyOf("gold");

  // Shown before: nothing at all.
  handler->AddToShowedSurveys("gold_survey");
  log.Clear();
  // The popup gets 30 frames in which it could appear; checking at once would prove little.
  EXPECT_EQ(Type("open_survey_popup", 30), Echo("open_survey_popup"));
  EXPECT_FALSE(Layer().IsActive("survey_popup"));
  EXPECT_FALSE(log.Contains("[SurveyHelper]"));

  // Clears the mark set above, so the same survey may be offered again.
  handler->ResetShowedSurveys();
  Type("open_survey_popup", 0);
  ASSERT_TRUE(Until([&] { return Layer().IsActive("survey_popup"); }));
  Frames(5);
  // The cast gives null if the layer has no such popup or holds another type under that name, and
  // the assertion then stops the test.
  auto* popup = dynamic_cast<SurveyPopup*>(Layer().Find("survey_popup"));
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Rewards().size(), 1u);
  const auto* reward = static_cast<RewardValue*>(popup->Rewards()[0]);
  EXPECT_EQ(reward->reward.first, "gold");
  EXPECT_EQ(CurrencyOf("gold"), gold) << "the panel's script is only a preview";
  // Its button opens the survey's own fill page.
  engine->application().lastOpenedUrl.clear();
  // Calls the button's handler directly, without a click.
  popup->OnOpenSurvey();
  Frames(5);
  EXPECT_TRUE(StartsWith(engine->application().lastOpenedUrl, panel.url())) << engine->application().lastOpenedUrl;
  // The id in the path shows that the address belongs to gold_survey and not to the other
  // published survey.
  EXPECT_NE(engine->application().lastOpenedUrl.find("/surveys/fill/s-gold/"), std::string::npos);
}

// Opens the sample popup from the console and presses its button by calling the handler. The popup
// must still be active afterwards, since here the button does no more than write a log line.
TEST_F(ServiceConsoleTest, TheRecoverResultTestShowsASampleProgressRecoverWhoseButtonOnlyLogs) {
  Type("show_recover_result_popup", 0);
  ASSERT_TRUE(Until([&] { return Layer().IsActive("recover_result_popup"); }));
  Frames(30);
  auto* popup = dynamic_cast<RecoverResultPopup*>(Layer().Find("recover_result_popup"));
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->CurrentProperties());
  EXPECT_EQ(popup->CurrentProperties()->Data.Status, RecoverStatus::ProgressRecover);
  EXPECT_TRUE(popup->progressRecoverPopup->activeSelf());
  popup->RecoverButton();
  EXPECT_TRUE(log.Contains("Recover Button Clicked"));
  EXPECT_TRUE(Layer().IsActive("recover_result_popup"));
  // The popup is still open at this point, so the test closes it itself, runs frames for the
  // closing and only then clears the view's shown mark.
  Layer().Hide("recover_result_popup");
  Frames(30);
  UIViews::Popup::RecoverResult.ClearShown();
}

// The first open survey's script grants nothing.
class EmptySurveyConsoleTest : public ServiceConsoleTest {
  // Publishes only the second survey of the base fixture, which makes it the first open one.
  std::vector<nlohmann::json> Surveys() const override { return {SurveyJson("s-none", "empty_survey", "")}; }
};

TEST_F(EmptySurveyConsoleTest, ASurveyWhoseScriptGivesNothingOpensNoPopup) {
  // Without the wait, a missing popup could simply mean that the list had not arrived yet.
  WaitForSurveys();
  log.Clear();
  Type("open_survey_popup", 0);
  // The address comes from the cached list within a few frames; no popup follows.
  Frames(30);
  EXPECT_FALSE(Layer().IsActive("survey_popup"));
  // Read after the frames and not taken from Type, so a line written late would be noticed too.
  EXPECT_EQ(Lines(), Echo("open_survey_popup"));
}

// A panel with no survey at all.
class NoSurveyConsoleTest : public ServiceConsoleTest {
  // An empty vector, which PrepareData sends to the panel as an empty JSON array.
  std::vector<nlohmann::json> Surveys() const override { return {}; }
};

TEST_F(NoSurveyConsoleTest, OpenSurveyPopupWithoutAnOpenSurveyDoesNothing) {
  // The fetch must have ended, so that the command meets an empty list and not one still on its
  // way.
  WaitForSurveys();
  log.Clear();
  EXPECT_EQ(Type("open_survey_popup", 30), Echo("open_survey_popup"));
  EXPECT_FALSE(Layer().IsActive("survey_popup"));
  EXPECT_FALSE(log.Contains("[SurveyHelper]"));
}

}  // namespace
