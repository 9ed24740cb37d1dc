/*
 * Checks the defaults of FunctionData and typed access to its arguments and return values. Reading
 * into an output variable reports whether the key was there and never adds it. Naming only the
 * type instead creates a missing return value and gives access to the stored one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/script/FunctionData.h"
#include "framework/script/ScriptError.h"
#include "framework/utils/OrderedMap.h"

namespace {

TEST(FunctionData, StartsUnseededLiveAndFromAnUnknownSource) {
  const FunctionData data;
  EXPECT_FALSE(data.seed.has_value());
  EXPECT_FALSE(data.isSandbox);
  EXPECT_EQ(data.source, "unknown");
  EXPECT_EQ(data.item, "");
  EXPECT_TRUE(data.args.empty());
  EXPECT_TRUE(data.returnData.empty());
}

TEST(FunctionData, GetArgOfAMissingKeyGivesTheZeroValueAndAddsNothing) {
  const FunctionData data;
  // The outputs start with values other than zero so that the reset shows: 9 becomes 0, true
  // becomes false and the list pointer becomes null.
  int32_t amount = 9;
  bool flag = true;
  double value = 9;
  engine::Vec3 position{1, 2, 3};
  std::string id = "x";
  std::shared_ptr<ScriptList> targets = std::make_shared<ScriptList>();
  EXPECT_FALSE(data.GetArg("amount", amount));
  EXPECT_FALSE(data.GetArg("flag", flag));
  EXPECT_FALSE(data.GetArg("value", value));
  EXPECT_FALSE(data.GetArg("position", position));
  EXPECT_FALSE(data.GetArg("currency_id", id));
  EXPECT_FALSE(data.GetArg("targets", targets));
  EXPECT_EQ(amount, 0);
  EXPECT_FALSE(flag);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(position, engine::Vec3());
  EXPECT_EQ(id, "");
  EXPECT_EQ(targets, nullptr);
  EXPECT_TRUE(data.args.empty());
}

TEST(FunctionData, GettersReadUnderTheStrictRule) {
  FunctionData data;
  data.args.Set("currency_amount", 5);
  data.returnData.Set("max", 2.5);
  int32_t amount = 0;
  EXPECT_TRUE(data.GetArg("currency_amount", amount));
  EXPECT_EQ(amount, 5);
  float wrong = 0;
  // The stored value is an integer, and it is not converted to float even though 5 would fit
  // exactly.
  EXPECT_THROW(data.GetArg("currency_amount", wrong), InvalidCastError);
  double max = 0;
  EXPECT_TRUE(data.GetReturnData("max", max));
  EXPECT_EQ(max, 2.5);
  EXPECT_FALSE(data.GetReturnData("missing", max));
  // The variable still held 2.5 from the read before, so a missing key really resets it.
  EXPECT_EQ(max, 0);
}

TEST(FunctionData, CreatingGetReturnDataAddsOnceAndSharesTheCollection) {
  FunctionData data;
  auto& first = data.GetReturnData<OrderedMap<std::string, double>>("currencies");
  // Written through the returned reference, so the entry lands in the stored collection itself.
  first["gold"] = 5;
  auto& second = data.GetReturnData<OrderedMap<std::string, double>>("currencies");
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(data.returnData.size(), 1u);

  std::shared_ptr<OrderedMap<std::string, double>> read;
  EXPECT_TRUE(data.GetReturnData("currencies", read));
  // The shared pointer leads to the same object, not to a copy.
  EXPECT_EQ(read.get(), &first);
  EXPECT_EQ(read->at("gold"), 5);
}

TEST(FunctionData, CreatingGetReturnDataOfANumberStoresZeroOnce) {
  FunctionData data;
  EXPECT_EQ(data.GetReturnData<int32_t>("order_count"), 0);
  ASSERT_NE(data.returnData.Find("order_count"), nullptr);
  data.returnData.Set("order_count", 3);
  // A value that is already there is returned as it is, 3 here. Zero is stored only when the key
  // is missing.
  EXPECT_EQ(data.GetReturnData<int32_t>("order_count"), 3);
  EXPECT_EQ(data.returnData.size(), 1u);
}

TEST(FunctionData, CreatingGetReturnDataOfAnotherTypeFails) {
  FunctionData data;
  data.returnData.Set("items", ScriptList{});
  EXPECT_THROW(data.GetReturnData<std::vector<std::string>>("items"), InvalidCastError);
  // A key that holds an empty value counts as present, so nothing is created in its place, and the
  // error differs from that for a wrong type.
  data.returnData.Set("materials", ScriptValue());
  EXPECT_THROW(data.GetReturnData<std::vector<std::string>>("materials"), NullReferenceError);
}

}  // namespace
