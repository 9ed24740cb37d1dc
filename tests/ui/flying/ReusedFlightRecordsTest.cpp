#include <gtest/gtest.h>

#include <memory>

#include "ui/flying/BoardFlyingObjectData.h"

namespace {

TEST(ReusedFlightRecords, ALandedRecordNobodyHoldsComesBackAsNewAndAHeldOneIsLeftAlone) {
  ReusedFlightRecords<BoardFlyingObjectData> records;
  std::shared_ptr<BoardFlyingObjectData> first = records.Take("Prefabs/UI/FlyingObjects/BoardObject");
  first->objectId = "raspberry";
  first->amount = 3;
  first->targetId = "warehouse";
  first->layer = "UnderPopups";
  first->isReached = true;
  first->onReached = [] {};
  first->FlyingObjectData::onReached = [] {};
  BoardFlyingObjectData* const room = first.get();

  // Still flying: the next icon is a record of its own.
  const std::shared_ptr<BoardFlyingObjectData> second = records.Take("Prefabs/UI/FlyingObjects/BoardObject");
  EXPECT_NE(second.get(), room);
  EXPECT_EQ(first->objectId, "raspberry");

  // Landed and let go: it comes back as a new record with the same path.
  first.reset();
  const std::shared_ptr<BoardFlyingObjectData> again = records.Take("Prefabs/UI/FlyingObjects/BoardObject");
  ASSERT_EQ(again.get(), room);
  EXPECT_EQ(again->assetPath, "Prefabs/UI/FlyingObjects/BoardObject");
  EXPECT_TRUE(again->objectId.empty());
  EXPECT_EQ(again->amount, 0);
  EXPECT_TRUE(again->targetId.empty());
  EXPECT_EQ(again->layer, "Default");
  EXPECT_FALSE(again->isReached);
  EXPECT_FALSE(again->onReached);
  EXPECT_FALSE(again->FlyingObjectData::onReached);

  // Another path is never handed a record made for this one.
  const std::shared_ptr<BoardFlyingObjectData> gold = records.Take("Prefabs/UI/FlyingObjects/GoldSmall");
  EXPECT_EQ(gold->assetPath, "Prefabs/UI/FlyingObjects/GoldSmall");
  EXPECT_NE(gold.get(), room);
}

}  // namespace
