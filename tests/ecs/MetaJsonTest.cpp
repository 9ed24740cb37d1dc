/*
 * Checks the codecs that turn meta components into JSON and back. Each test picks a codec by
 * component name, parses a literal and reads it into a component, and the round trips also write
 * it out again. The rule behind most checks is that null, an empty value and a filled value stay
 * distinct.
 */
#include <gtest/gtest.h>

#include <string>

#include "ecs/support/JsonCodec.h"
#include "framework/utils/Json.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/core/airdrop/airdrop.ecs.h"
#include "generated/game/events/darkest_dungeon/darkest_dungeon.ecs.h"
#include "generated/game/events/fortune_wheel/fortune_wheel.ecs.h"
#include "generated/game/events/in_game_events/in_game_events.ecs.h"
#include "generated/game/island/golden_bush/golden_bush.ecs.h"

namespace {

const ComponentCodec& Codec(const char* name) {
  const int slot = MetaComponentsLookup::indexOf(name);
  EXPECT_GE(slot, 0) << name;
  return MetaComponentsLookup::codecs()[static_cast<size_t>(slot)];
}

// Written, read back into a fresh instance and written again: the same text.
template <class T>
void ExpectRoundTrip(const char* name, const char* json) {
  SCOPED_TRACE(name);
  // The codec is picked by name at run time, so T must be the component that the name stands for.
  // The compiler cannot check that the two agree.
  const ComponentCodec& codec = Codec(name);
  T first;
  codec.read(Json::parse(json), first);
  const Json written = codec.write(first);
  // A fresh instance, so a field that the codec fails to write or read cannot be hidden by a value
  // left over from the first read.
  T second;
  codec.read(written, second);
  EXPECT_EQ(codec.write(second), written);
  // Compares with the input as well, so a literal must name every field that the codec writes,
  // with nulls spelled out.
  EXPECT_EQ(written, Json::parse(json));
}

TEST(MetaJson, NullsSurviveARoundTrip) {
  ExpectRoundTrip<AirdropTimerComponent>(
      "AirdropTimer",
      R"({"lastState": 0, "currentState": 0, "startTime": null, "endTime": null, "seed": 0, "rewardCounters": null})");
  ExpectRoundTrip<FortuneWheelComponent>("FortuneWheel",
                                         R"({"freeCounter": 1, "rewardedCounter": 2, "nextResetDate": null})");
  ExpectRoundTrip<DarkestDungeonEventComponent>("DarkestDungeonEvent",
                                                R"({"lastCheckpointRoom": -1, "checkpointDoors": null})");
  // Here the nulls sit one level down, inside the nested data object.
  ExpectRoundTrip<InGameEventMetricsComponent>(
      "InGameEventMetrics",
      R"({"data": {"level": 1, "progression": 0.0, "isFinalRewardUpgraded": false, "enteredOnce": false,
                   "eventUniqueId": null, "purchasedProducts": null}})");
}

TEST(MetaJson, NullIsNotEmpty) {
  AirdropTimerComponent airdrop;
  Codec("AirdropTimer").read(Json::parse(R"({"rewardCounters": null})"), airdrop);
  EXPECT_FALSE(airdrop.rewardCounters.has_value());
  // JSON object keys are text, so "2" has to become the integer key 2. The literal leaves out the
  // other fields, which the codec accepts.
  Codec("AirdropTimer").read(Json::parse(R"({"rewardCounters": {"2": {"seed": 4, "counter": 1}}})"), airdrop);
  ASSERT_TRUE(airdrop.rewardCounters.has_value());
  EXPECT_EQ(airdrop.rewardCounters->at(2).seed, 4);
  // Reading into the same component replaces the map: the entry under 2 is gone, and the map is
  // present but empty, not null.
  Codec("AirdropTimer").read(Json::parse(R"({"rewardCounters": {}})"), airdrop);
  ASSERT_TRUE(airdrop.rewardCounters.has_value());
  EXPECT_TRUE(airdrop.rewardCounters->empty());

  InGameEventMetricsComponent metrics;
  // An empty text is a value of its own and must not be read as null.
  Codec("InGameEventMetrics").read(Json::parse(R"({"data": {"eventUniqueId": ""}})"), metrics);
  ASSERT_TRUE(metrics.data.eventUniqueId.has_value());
  EXPECT_EQ(*metrics.data.eventUniqueId, "");
}

TEST(MetaJson, BoostWindowsReadAsPairsOfDates) {
  GoldenBushesComponent bushes;
  Codec("GoldenBushes")
      .read(Json::parse(R"({"resetDate": null, "adChances": 3,
                            "boosts": [{"Item1": "2024-03-01T10:00:00Z", "Item2": "2024-03-01T10:05:00Z"}]})"),
            bushes);
  EXPECT_FALSE(bushes.resetDate.has_value());
  ASSERT_EQ(bushes.boosts.size(), 1u);
  // Item1 becomes first and Item2 second. They lie five minutes apart, so swapped fields would
  // fail here.
  EXPECT_LT(bushes.boosts[0].first, bushes.boosts[0].second);
}

}  // namespace
