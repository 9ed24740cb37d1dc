/*
 * Runs the analytics service against four recording destinations and checks what each one gets. An
 * event goes from TrackCustomEvent past each destination's type mask to a recorder, which flattens
 * it together with the app and game payloads and stores the result for the test to read. The event
 * index lives in the persistence store, so a test can call Quit and then Launch to see it carry
 * over a restart. The tests also cover a destination that throws, number formatting under another
 * locale, and the order and precedence of payload providers. Launch has to come first in a test,
 * because the store and the service do not exist before it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/services/MonoService.h"
#include "framework/utils/Dbg.h"
#include "save/database/DatabaseService.h"
#include "save/persistence/CorePersistenceService.h"
#include "services/ads/analytics/AbstractAnalyticsAdapter.h"
#include "services/ads/analytics/AnalyticsFlattening.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "services/ads/att/AttService.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

// What one destination received.
struct Received {
  // Runs parallel to events: entry i of both comes from the same custom event. Milestones carry no
  // payload and are kept apart.
  std::vector<std::string> names;
  std::vector<FlatEvent> events;
  std::vector<std::string> milestones;
};

// A destination that flattens what it gets, as the sending adapters do. Each
// N is a class of its own, as the adapter map needs.
template <int N>
class Recorder final : public AbstractAnalyticsAdapter {
 public:
  // The recorder does not own what into points at, so the target has to outlive the service that
  // holds the adapter.
  Recorder(AnalyticsEventType mask, Received* into, bool throws = false)
      : AbstractAnalyticsAdapter(mask), into(into), throws(throws) {}
  void TrackCustomEvent(const std::string& name, const Json& data, const PayloadRegistry& app,
                        const PayloadRegistry& game) override {
    // Thrown before anything is recorded, so a failing destination leaves its Received empty.
    if (throws) throw std::runtime_error("the destination is down");
    into->names.push_back(name);
    // The game registry goes in ahead of the app registry, the reverse of this method's own
    // parameter order. Both have the same type, so the compiler would accept a swap, and it would
    // show only in which payload wins a shared key.
    into->events.push_back(FlattenEvent(data, game, app));
  }
  void TrackMMPEvent(const std::string& name) override { into->milestones.push_back(name); }

 private:
  Received* into;
  bool throws;
};

// Leaves out Basic and Ad, the two types for which the mask test expects no delivery to the
// attribution destination.
constexpr AnalyticsEventType kAttributionMask =
    AnalyticsEventType::Standard | AnalyticsEventType::Critical | AnalyticsEventType::Framework;
constexpr AnalyticsEventType kEveryType = kAttributionMask | AnalyticsEventType::Basic | AnalyticsEventType::Ad;

// The game's four destinations with their masks, over a store in the data
// folder; a restart is a new store and service over the same folder.
class AnalyticsServiceTest : public EngineTest {
 protected:
  // Fixture members rather than part of a launch, so they gather events over restarts. A test that
  // wants a clean count has to empty them itself.
  Received attribution, events, social, engineServices;

  void SetUp() override {
    EngineTest::SetUp();
    // A process-wide switch that the log expectations below depend on. TearDown turns it off again
    // so that it does not leak into other tests.
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    analytics.reset();
    Dbg::isLoggable = false;
    EngineTest::TearDown();
  }

  // Tears down the previous launch from the top: the service holds a raw pointer to the store, and
  // the store one to the database, so each user goes before the thing it uses. It does not save,
  // so a test that wants its changes carried over calls Quit first.
  void Launch(bool throwingFirst = false) {
    analytics.reset();
    persistence.reset();
    database = std::make_unique<DatabaseService>();
    persistence = std::make_unique<CorePersistenceService>(database.get());
    AnalyticsAdapterMap adapters;
    // The destination that can throw is added ahead of the others, and the events recorder next to
    // it shows whether delivery went on after the failure.
    adapters.Add(std::make_unique<Recorder<1>>(kAttributionMask, &attribution, throwingFirst));
    adapters.Add(std::make_unique<Recorder<2>>(kEveryType, &events));
    // With an empty mask, this destination and the next get no custom events at all, yet
    // milestones still reach them.
    adapters.Add(std::make_unique<Recorder<3>>(AnalyticsEventType::None, &social));
    adapters.Add(std::make_unique<Recorder<4>>(AnalyticsEventType::None, &engineServices));
    analytics = std::make_unique<AnalyticsService>(persistence.get(), &att, nullptr, std::move(adapters));
  }
  // What the save on quit does.
  void Quit() { persistence->Save(true); }

  // Returns a marker for a missing key, so a failed comparison shows that the field was left out
  // and does not confuse it with an empty value.
  static std::string Field(const FlatEvent& event, const std::string& key) {
    auto it = event.find(key);
    return it == event.end() ? "<absent>" : it->second;
  }

  // The tests read this service's state back as "AUTHORIZED" in att_status. It is declared ahead
  // of the service that holds its address, so it is destroyed after it.
  AttService att{nullptr, true};
  std::unique_ptr<DatabaseService> database;
  std::unique_ptr<CorePersistenceService> persistence;
  std::unique_ptr<AnalyticsService> analytics;
};

TEST_F(AnalyticsServiceTest, EventsReachTheDestinationsWhoseMaskCoversTheirType) {
  Launch();
  analytics->OnInit();
  // Empties both records, since OnInit has already sent events of its own, such as the first
  // launch's "login".
  attribution = events = {};
  struct Case {
    const char* name;
    AnalyticsEventType type;
    bool toAttribution;
  };
  for (const Case c :
       {Case{"ui_click", AnalyticsEventType::Basic, false}, Case{"box_open", AnalyticsEventType::Standard, true},
        Case{"cloud_save", AnalyticsEventType::Framework, true}, Case{"critical", AnalyticsEventType::Critical, true},
        Case{"ad_impression", AnalyticsEventType::Ad, false}}) {
    SCOPED_TRACE(c.name);
    // The attribution record grows over the cases, so each one compares the size before and after:
    // a type outside the mask must add 0, one inside it exactly 1.
    const size_t before = attribution.names.size();
    analytics->TrackCustomEvent(c.name, Json::object(), c.type);
    EXPECT_EQ(attribution.names.size() - before, c.toAttribution ? 1u : 0u);
    // This destination's mask covers every type, so the newest entry must be the event just sent.
    EXPECT_EQ(events.names.back(), c.name);
  }
  EXPECT_TRUE(social.names.empty());
  EXPECT_TRUE(engineServices.names.empty());

  // A milestone reaches every destination by name, and moves no index.
  const int32_t index = analytics->GetEventIndex();
  analytics->TrackMMPEvent("level_completed_20");
  EXPECT_TRUE(log.Contains("Send MMP => [Name : level_completed_20]"));
  for (const Received* r : {&attribution, &events, &social, &engineServices})
    EXPECT_EQ(r->milestones, std::vector<std::string>{"level_completed_20"});
  EXPECT_EQ(analytics->GetEventIndex(), index);
  analytics->TrackCustomEvent("box_open", Json::object(), AnalyticsEventType::Standard);
  // The event carries the index read before the milestone, which shows that the milestone used
  // none up.
  EXPECT_EQ(Field(events.events.back(), "event_index"), std::to_string(index));
}

TEST_F(AnalyticsServiceTest, TheEventIndexRunsAcrossARestartAndStopsAtItsLast) {
  Launch();
  EXPECT_EQ(analytics->GetEventIndex(), 1);
  // The index starts at 1 and moves on after each event, so three events carry 1, 2 and 3 and
  // leave 4 in the store for the next.
  for (int i = 0; i < 3; ++i) analytics->TrackCustomEvent("box_open", Json::object(), AnalyticsEventType::Standard);
  EXPECT_EQ(persistence->Get(AnalyticsService::EVENT_INDEX, 0), 4);
  Quit();

  Launch();
  analytics->OnInit();  // the first launch's "login" is the first event after the restart
  ASSERT_EQ(events.names.back(), "login");
  EXPECT_EQ(Field(events.events.back(), "event_index"), "4");

  // The service reads its index from the store when launched, so the last value is planted, saved
  // and picked up by a new launch.
  persistence->Set(AnalyticsService::EVENT_INDEX, AnalyticsService::kLastEventIndex);
  Quit();
  Launch();
  // Replaces the stored number with text after the launch has read it. Any later write of the
  // index would overwrite this marker, so finding it unchanged proves that no write took place.
  persistence->Set(AnalyticsService::EVENT_INDEX, std::string("left alone"));
  analytics->TrackCustomEvent("box_open", Json::object(), AnalyticsEventType::Standard);
  EXPECT_EQ(analytics->GetEventIndex(), AnalyticsService::kLastEventIndex);
  EXPECT_EQ(persistence->Get(AnalyticsService::EVENT_INDEX, std::string()), "left alone") << "not written again";
}

TEST_F(AnalyticsServiceTest, ADestinationThatThrowsKeepsTheEventFromNoOther) {
  Launch(/*throwingFirst=*/true);
  analytics->TrackCustomEvent("box_open", Json::object(), AnalyticsEventType::Standard);
  EXPECT_EQ(events.names, std::vector<std::string>{"box_open"});
  // The index moves from 1 to 2 although one destination failed: it counts events, not deliveries.
  EXPECT_EQ(analytics->GetEventIndex(), 2);
  EXPECT_EQ(log.Count("failed on \"box_open\": the destination is down"), 1u);
}

// A locale that writes numbers the German way, for the C++ streams.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The escape is a byte of value 3, not the digit character, and means groups of three digits.
  // Together with the separators above, 1234.5 would be written 1.234,5.
  std::string do_grouping() const override { return "\3"; }
};

// Changes the C and C++ locales for the whole process while it is in scope and puts both back at
// the end, even when a test leaves early.
class GermanLocale {
 public:
  GermanLocale() : before(std::locale()) {
    // A null name only asks for the current locale. The returned text may be overwritten by later
    // setlocale calls, so it is copied into a string at once.
    cBefore = std::setlocale(LC_ALL, nullptr);
    // Systems spell the locale's name differently; the first spelling that is installed wins. With
    // none, the C locale stays as it was and only the C++ streams get the comma facet. The new
    // locale takes ownership of that facet, so nothing here deletes it.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
      if (std::setlocale(LC_ALL, name)) {
        installed = true;
        break;
      }
    std::locale::global(installed ? std::locale("") : std::locale(std::locale::classic(), new CommaDecimals));
  }
  ~GermanLocale() {
    // Restored first, because making a named C++ locale global also sets the C locale. The other
    // way round, this call could undo the C locale's restoration.
    std::locale::global(before);
    std::setlocale(LC_ALL, cBefore.c_str());
  }
  bool installed = false;

 private:
  std::locale before;
  std::string cBefore;
};

TEST_F(AnalyticsServiceTest, FieldsFlattenTheSameInAGermanLocale) {
  Launch();
  analytics->OnInit();
  // Added after OnInit, so the built-in app providers are already registered. That makes the
  // "event_index" below a duplicate that must lose, while "app_name" goes to the game registry and
  // shadows the app's own.
  analytics->AddToGamePayload("world_id", [] { return Json(3); });
  analytics->AddToGamePayload("app_name", [] { return Json("from the game"); });
  analytics->AddToAppPayload("event_index", [] { return Json(-1); });
  GermanLocale german;
  RecordProperty("german_locale_installed", german.installed ? "yes" : "no (comma facet)");
  // One value of each kind: fractional numbers get two decimals even when whole (7.0 gives
  // "7.00"), integers none, booleans are capitalised words, and a null drops its field.
  Json data = {{"x", 7.0}, {"y", -0.5f}, {"n", 42}, {"t", false}, {"world_id", "w9"}, {"gone", nullptr}};
  analytics->TrackCustomEvent("box_open", data, AnalyticsEventType::Standard);
  // A reference into the record's vector, so no further event may be tracked while it is in use.
  const FlatEvent& first = attribution.events.back();
  EXPECT_EQ(Field(first, "x"), "7.00");
  EXPECT_EQ(Field(first, "y"), "-0.50");
  EXPECT_EQ(Field(first, "n"), "42");
  EXPECT_EQ(Field(first, "t"), "False");
  EXPECT_EQ(Field(first, "gone"), "<absent>");
  EXPECT_EQ(Field(first, "world_id"), "w9") << "the event's field shadows the game payload's";
  EXPECT_EQ(Field(first, "app_name"), "from the game") << "the game payload shadows the app payload";
  EXPECT_NE(Field(first, "event_index"), "-1") << "the first provider of a key stays";
  EXPECT_EQ(Field(first, "att_status"), "AUTHORIZED");
  EXPECT_EQ(Field(first, "platform"), "android");
  EXPECT_EQ(Field(first, "is_prod"), "True");
  EXPECT_EQ(Field(first, "session_time"), "0.00");
  // The local time depends on the machine's time zone, so only the length is checked: ten
  // characters of date, a space and eight of time.
  EXPECT_EQ(Field(first, "local_timestamp").size(), 19u) << Field(first, "local_timestamp");
  EXPECT_EQ(Field(first, "utc_timestamp"), "2026-01-01 00:00:00");
  EXPECT_NE(Field(first, "e_u_id"), Field(events.events.back(), "e_u_id")) << "drawn per copy";
  EXPECT_EQ(Field(first, "e_u_id").size(), 36u);
}

TEST_F(AnalyticsServiceTest, TheBuiltInAppPayloadComesInItsOrderAfterTheDestinations) {
  Launch();
  analytics->OnInit();
  std::vector<std::string> keys;
  for (const auto& entry : analytics->GetAppPayload()) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"event_index", "e_u_id", "app_name", "app_version", "bundle_id", "build_no",
                                            "platform", "is_prod", "att_status", "local_timestamp", "utc_timestamp",
                                            "user_tz", "session_index", "session_time", "total_duration"}));
  EXPECT_TRUE(log.Contains("App Event Payload added=> [platform android]"));
  analytics->AddToGamePayload("type", [] { return Json("game"); });
  analytics->AddToGamePayload("type", [] { return Json("second"); });
  EXPECT_EQ(log.Count("Game Event Payload added=> [type game]"), 1u);
  // The shorter text matches an entry for "type" with any value, so a count of 1 means the second
  // provider was neither added nor logged.
  EXPECT_EQ(log.Count("Game Event Payload added=> [type"), 1u);
  const PayloadRegistry all = analytics->GetAllPayload();
  // The combined list is the 15 app entries plus the one game entry, 16 in all, with the game's in
  // front.
  ASSERT_EQ(all.size(), keys.size() + 1);
  EXPECT_EQ(all.front().first, "type");
}

}  // namespace
