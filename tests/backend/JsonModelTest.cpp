/*
 * Checks how WriteJson and ReadJson turn structs into JSON text and back, guided by the kFields
 * tuple that ties each member to its JSON name. Output follows the tuple's order whatever order
 * the input had. Reading accepts missing and unknown members but is strict about types, and its
 * errors name the path to the offending value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/core/JsonModel.h"

namespace {

// The gap between the values shows that the number itself is written, not the position: Gold
// becomes 2.
enum class Tier : int32_t { Bronze = 0, Gold = 2 };

struct Stats {
  int32_t level = 0;
  static constexpr auto kFields = std::make_tuple(backend::Field(&Stats::level, "level"));
};

// Has a member of each kind the tests cover: text, wide integer, flag, fraction, enum, time,
// optionals, nested record, list and map. The expected texts below depend on the order of kFields.
struct Profile {
  std::string user_id;
  int64_t score = 0;
  bool online = false;
  double ratio = 0;
  Tier tier = Tier::Bronze;
  DateTime created;
  std::optional<std::string> display_name;
  std::optional<int32_t> sub_score;
  Stats stats;
  std::vector<Stats> history;
  std::map<std::string, std::string> metadata;
  static constexpr auto kFields =
      std::make_tuple(backend::Field(&Profile::user_id, "user_id"), backend::Field(&Profile::score, "score"),
                      backend::Field(&Profile::online, "online"), backend::Field(&Profile::ratio, "ratio"),
                      backend::Field(&Profile::tier, "tier"), backend::Field(&Profile::created, "created"),
                      backend::Field(&Profile::display_name, "display_name"),
                      backend::Field(&Profile::sub_score, "sub_score"), backend::Field(&Profile::stats, "stats"),
                      backend::Field(&Profile::history, "history"), backend::Field(&Profile::metadata, "metadata"));
};

// A whole second, which is written without a fraction.
const DateTime kStamp = *DateTime::ParseIso("2026-03-04T05:06:07Z");

TEST(JsonModel, WritesEveryMemberInOrderCompactly) {
  Profile p;
  p.user_id = "u";
  // 2^62 is far beyond 32 bits and must come out as plain digits, not in exponent form.
  p.score = int64_t{1} << 62;
  p.tier = Tier::Gold;
  p.created = kStamp;
  p.history = {{1}, {2}};
  p.metadata = {{"k", "v"}};
  // Unset optionals are written as null rather than left out, and a zero ratio keeps its decimal
  // point as 0.0.
  EXPECT_EQ(backend::WriteJson(p),
            R"({"user_id":"u","score":4611686018427387904,"online":false,"ratio":0.0,"tier":2,)"
            R"("created":"2026-03-04T05:06:07Z","display_name":null,"sub_score":null,"stats":{"level":0},)"
            R"("history":[{"level":1},{"level":2}],"metadata":{"k":"v"}})");
}

TEST(JsonModel, RoundTripsExactlyAndInDeclarationOrder) {
  Profile p;
  p.score = int64_t{4'611'686'018'427'387'904};
  // A tick is 100 nanoseconds, so the fraction needs all seven digits to survive.
  p.created = DateTime{kStamp.ticks + 1'234'567};  // 0.1234567 s later
  p.display_name = "n";
  p.sub_score = -3;
  const std::string text = backend::WriteJson(p);
  EXPECT_NE(text.find(R"("created":"2026-03-04T05:06:07.1234567Z")"), std::string::npos) << text;
  const Profile back = backend::ReadJson<Profile>(text);
  EXPECT_EQ(back.score, p.score);
  EXPECT_EQ(back.created, p.created);
  EXPECT_EQ(back.display_name, "n");
  EXPECT_EQ(back.sub_score, -3);
  // Writing the result again covers the members not compared one by one above.
  EXPECT_EQ(backend::WriteJson(back), text);

  // A reply with its members shuffled and one unknown reads and writes back in declaration order.
  const std::string shuffled =
      R"({"metadata":{},"unknown":[1],"history":[],"stats":{"level":4},"sub_score":null,"display_name":null,)"
      R"("created":"2026-03-04T05:06:07Z","tier":0,"ratio":0.5,"online":true,"score":9,"user_id":"x"})";
  EXPECT_EQ(backend::WriteJson(backend::ReadJson<Profile>(shuffled)),
            R"({"user_id":"x","score":9,"online":true,"ratio":0.5,"tier":0,"created":"2026-03-04T05:06:07Z",)"
            R"("display_name":null,"sub_score":null,"stats":{"level":4},"history":[],"metadata":{}})");
}

// Null and a missing member both leave texts, records, lists and optionals empty. A plain number,
// flag, enum or time may be missing but not null.
TEST(JsonModel, NullIsEmptyForTextsRecordsListsAndOptionalsAndRefusedForPlainValues) {
  const Profile empty = backend::ReadJson<Profile>(
      R"({"user_id":null,"display_name":null,"sub_score":null,"stats":null,"history":null,"metadata":null})");
  EXPECT_EQ(empty.user_id, "");
  EXPECT_FALSE(empty.display_name);
  EXPECT_EQ(empty.stats.level, 0);
  EXPECT_TRUE(empty.history.empty());
  EXPECT_EQ(backend::ReadJson<Profile>("{}").score, 0);  // missing: zero

  // The member is the path expected in quotes within the error, such as history[0].level for a bad
  // value inside a list entry. The value 4294967296 is 2^32, too large for the 32-bit level.
  struct Case {
    const char* text;
    const char* member;
  };
  for (const Case c :
       {Case{R"({"score":null})", "score"}, Case{R"({"online":null})", "online"},
        Case{R"({"created":null})", "created"}, Case{R"({"created":"yesterday"})", "created"},
        Case{R"({"tier":null})", "tier"}, Case{R"({"score":"1"})", "score"}, Case{R"({"score":1.5})", "score"},
        Case{R"({"stats":{"level":4294967296}})", "stats.level"},
        Case{R"({"history":[{"level":true}]})", "history[0].level"}, Case{R"({"user_id":3})", "user_id"}}) {
    SCOPED_TRACE(c.text);
    try {
      backend::ReadJson<Profile>(c.text);
      // Reached if the read succeeds. It records the failure and lets the remaining cases run,
      // whereas an exception of another type would end the test.
      ADD_FAILURE() << "read";
    } catch (const backend::JsonReadError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.member + "\""), std::string::npos) << e.what();
    }
  }
}

}  // namespace

namespace {

struct Limits {
  std::optional<Version> min_version;
  static constexpr auto kFields = std::make_tuple(backend::Field(&Limits::min_version, "min_version"));
};

// The version is optional here, so null is accepted and reads as no version.
TEST(JsonModel, AVersionTravelsAsDottedTextAndAnythingElseIsRefused) {
  const Limits read = backend::ReadJson<Limits>(R"({"min_version":"2.0.1"})");
  ASSERT_TRUE(read.min_version.has_value());
  EXPECT_EQ(*read.min_version, Version::Parse("2.0.1"));
  EXPECT_EQ(backend::WriteJson(read), R"({"min_version":"2.0.1"})");
  EXPECT_FALSE(backend::ReadJson<Limits>(R"({"min_version":null})").min_version.has_value());
  // Refused are a version of one part, one with a letter in it, and a JSON number, even though 2.1
  // would look right as text.
  for (const char* bad : {R"({"min_version":"2"})", R"({"min_version":"2.x"})", R"({"min_version":2.1})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(backend::ReadJson<Limits>(bad), backend::JsonReadError);
  }
}

}  // namespace
