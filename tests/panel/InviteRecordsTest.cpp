// The invite records as the game server's invite replies and the realtime
// database carry them: their JSON, the dictionary's dates and the log text.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "services/backend_base/InviteRecords.h"

namespace {

using namespace backend_base;

// The 123 milliseconds make the two date forms differ visibly: seven digits of fraction in the
// JSON, three in the dictionary.
const DateTime kTime = DateTime::FromUnixMilliseconds(1'767'225'600'123);  // 2026-01-01T00:00:00.123Z

TEST(InviteRecords, TheJsonRoundTripsUnderItsNames) {
  InviteAcknowledgement acknowledgement("device", "velk", "uid", kTime);
  const Json json = acknowledgement.ToJson();
  // Comparing the whole text fixes the order of the fields as well as their names, and shows that
  // an unset date is written as null.
  EXPECT_EQ(json.dump(),
            R"({"installed_device_id":"device","installed_velk_id":"velk","installed_user_id":"uid","is_read":false,)"
            R"("create_time":"2026-01-01T00:00:00.1230000Z","read_time":null})");
  const InviteAcknowledgement back = InviteAcknowledgement::FromJson(json);
  EXPECT_EQ(back.InstalledUserId, "uid");
  EXPECT_EQ(back.CreateTime, kTime);
  // The null comes back as an absent date, not as a zero one.
  EXPECT_FALSE(back.ReadTime);

  const InviteAcknowledgementCount count(2, kTime);
  EXPECT_EQ(count.ToJson()["last_update_time"], "2026-01-01T00:00:00.1230000Z");
  EXPECT_EQ(InviteAcknowledgementCount::FromJson(count.ToJson()).TotalCount, 2);

  const InviteClaim claim(3, kTime, {{"reward", Json{{"coins", 5}}}});
  const InviteClaim claimBack = InviteClaim::FromJson(claim.ToJson());
  EXPECT_EQ(claimBack.InviteAcknowledgementCount, 3);
  EXPECT_EQ(claimBack.ClaimData.at("reward")["coins"], 5);

  // The second claim carries no claim data, so the round trip also covers an empty map inside a
  // list.
  InviteClaimList list{"next", {claim, InviteClaim(1, kTime)}};
  EXPECT_EQ(InviteClaimList::FromJson(list.ToJson()).InviteClaims.size(), 2u);
  InviteAcknowledgementInfo info{acknowledgement, count};
  EXPECT_EQ(InviteAcknowledgementInfo::FromJson(info.ToJson()).Count.TotalCount, 2);
  InviteAcknowledgementList acknowledgements{"", {acknowledgement}};
  EXPECT_EQ(InviteAcknowledgementList::FromJson(acknowledgements.ToJson()).InviteAcknowledgements[0].InstalledDeviceId,
            "device");
}

// The dictionary form differs from ToJson in two ways: the fraction has three digits, and an
// absent date is empty text where the JSON has null.
TEST(InviteRecords, TheDictionaryWritesMillisecondsAndEmptyTextForAbsentDates) {
  const Json acknowledgement = InviteAcknowledgement("d", "v", "u", kTime).ToDictionary();
  EXPECT_EQ(acknowledgement["create_time"], "2026-01-01T00:00:00.123Z");
  EXPECT_EQ(acknowledgement["read_time"], "");
  const Json count = InviteAcknowledgementCount(1, DateTime::FromUnixSeconds(1'767'225'600)).ToDictionary();
  // A whole second still gets its three digits, .000.
  EXPECT_EQ(count["create_time"], "2026-01-01T00:00:00.000Z");
  EXPECT_EQ(count["read_time"], "");
  // The log text uses the seven-digit date, and a claim without data prints as an empty object.
  EXPECT_EQ(InviteClaim(3, kTime).ToString(),
            "InviteAcknowledgementCount: 3, ClaimData: {}, CreateTime: 2026-01-01T00:00:00.1230000Z");
}

// The texts are valid JSON, so the exception comes from FromJson. They are an object without
// fields, a count given as text, a date that is none, a negative count, and an array in place of
// the object.
TEST(InviteRecords, TextThatIsNotTheRecordIsRefused) {
  const char* cases[] = {
      R"({})",
      R"({"total_count":"1","read_count":0,"create_time":"2026-01-01T00:00:00Z"})",
      R"({"total_count":1,"read_count":0,"create_time":"yesterday"})",
      R"({"total_count":-1,"read_count":0,"create_time":"2026-01-01T00:00:00Z"})",
      R"([1,2])",
  };
  for (const char* text : cases)
    EXPECT_THROW(InviteAcknowledgementCount::FromJson(Json::parse(text)), std::invalid_argument) << text;
  // The other two fields are well formed; the empty array alone is at fault, because claim_data
  // has to be an object.
  EXPECT_THROW(InviteClaim::FromJson(Json::parse(R"({"invite_acknowledgement_count":1,"claim_data":[],)"
                                                 R"("create_time":"2026-01-01T00:00:00Z"})")),
               std::invalid_argument);
}

}  // namespace
