/*
 * Pins the text and codes of backend errors, how leniently or strictly server error JSON is read,
 * and what a social event delivers. The error tests compare plain values and need no fixture. The
 * analytics test runs on the engine fixture and follows an event from BackendAnalytics through
 * AnalyticsService into an adapter that records it. Texts and JSON dumps are compared whole, so
 * wording, spelling and key order count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/core/BackendAnalytics.h"
#include "backend/core/BackendErrors.h"
#include "backend/core/JsonModel.h"
#include "services/ads/analytics/AbstractAnalyticsAdapter.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

TEST(BackendErrors, TextFormsCodesAndSharedInstances) {
  struct Case {
    const char* name;
    // Held by value as the base type, so the text has to come from data the base itself carries.
    backend_base::BackendException error;
    std::string text;
  };
  // A detail adds ", Detail: X" at the end, and without one that part is left out. An empty
  // message still keeps its "Msg: " label with the trailing space.
  const Case cases[] = {
      {"display name", backend::BackendException::DisplayNameAlreadyChangedBefore(),
       "Code: 51000, Msg: Display name already changed before!"},
      {"clan search length", backend::BackendException::ClanSearchDidNotSatisfiedMinLength(),
       "Code: 52000, Msg: Clan search didn't satisfied minimum length required."},
      {"clan name filter", backend::BackendException::ClanSearchNameFilterConflict(),
       "Code: 52001, Msg: Name filter cannot be combined with any other filter."},
      {"module not found", backend_base::ModuleNotFoundException("X"),
       "Code: 50000, Msg: Module Not Found!, Detail: X"},
      {"absent message", backend::BackendException("7", ""), "Code: 7, Msg: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.error.ToString(), c.text);
    EXPECT_STREQ(c.error.what(), c.text.c_str());
  }
  // Comparing addresses shows that repeated calls hand out one shared object, not equal copies.
  EXPECT_EQ(&backend::BackendException::ClanSearchNameFilterConflict(),
            &backend::BackendException::ClanSearchNameFilterConflict());
  EXPECT_EQ(backend::ErrorCodes::ClanSearchDidNotSatisfiedMinLength().Code, "52000");
  EXPECT_EQ(backend::ErrorCodes::DisplayNameAlreadyChangedBefore().Code,
            backend::BackendException::DisplayNameAlreadyChangedBefore().Code());
  // The base table is reachable through the backend's.
  EXPECT_EQ(backend::ErrorCodes::NotFound().Code, "14000");
  // Handling the base handles the backend's own.
  try {
    throw backend::BackendException::ClanSearchNameFilterConflict();
  } catch (const backend_base::BackendException& e) {
    EXPECT_EQ(e.Code(), "52001");
  }
}

TEST(BackendErrors, ServerErrorTextsReadLenientlyOrStrictly) {
  // The number under "msg" is not a string, so the lenient reader takes it as empty text and still
  // keeps the code and the detail.
  const auto lenient = backend::ReadServerError(R"({"code":"1","msg":5,"detail":"d"})");
  ASSERT_TRUE(lenient);
  EXPECT_EQ(lenient->ToString(), "Code: 1, Msg: , Detail: d");
  for (const char* none : {"oops", "null", "[1]", "\"text\"", ""}) EXPECT_FALSE(backend::ReadServerError(none)) << none;

  // The strict reader takes JSON null as no error. Valid JSON of the wrong shape throws
  // JsonReadError, while text that is not JSON lets the parser's own parse_error through.
  EXPECT_FALSE(backend::ReadBackendException("null"));
  EXPECT_EQ(backend::ReadBackendException(R"({"code":"1","msg":"m"})")->ToString(), "Code: 1, Msg: m");
  EXPECT_THROW(backend::ReadBackendException("[1]"), backend::JsonReadError);
  EXPECT_THROW(backend::ReadBackendException("oops"), nlohmann::json::parse_error);
}

// Takes what the framework destination of the analytics service receives.
class FrameworkRecorder final : public AbstractAnalyticsAdapter {
 public:
  // The vector is borrowed and has to outlive the adapter. The test declares it before the service
  // that takes the adapter over, so it is destroyed later.
  explicit FrameworkRecorder(std::vector<std::pair<std::string, Json>>* into)
      : AbstractAnalyticsAdapter(AnalyticsEventType::Framework), into(into) {}
  void TrackCustomEvent(const std::string& name, const Json& data, const PayloadRegistry&,
                        const PayloadRegistry&) override {
    into->push_back({name, data});
  }

 private:
  std::vector<std::pair<std::string, Json>>* into;
};

class BackendAnalyticsTest : public EngineTest {};

TEST_F(BackendAnalyticsTest, SocialEventsCarryTheirFourEntriesInOrder) {
  std::vector<std::pair<std::string, Json>> received;
  AnalyticsAdapterMap adapters;
  adapters.Add(std::make_unique<FrameworkRecorder>(&received));
  AnalyticsService analytics(nullptr, nullptr, nullptr, std::move(adapters));
  backend::BackendAnalytics social(&analytics);
  social.SendSocialEvent("profile", "change_avatar", "u", true);
  social.SendSocialEvent("friends", "add_friend", std::nullopt, false);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].first, "social");
  // The dump is compared as text, so the order of the keys is checked too. In the second event the
  // missing value stays in place as null instead of dropping its key.
  EXPECT_EQ(received[0].second.dump(), R"({"category":"profile","type":"change_avatar","type_val":"u","status":true})");
  EXPECT_EQ(received[1].second.dump(), R"({"category":"friends","type":"add_friend","type_val":null,"status":false})");
}

}  // namespace
