/*
 * Builds reward records by hand and checks how RewardHelper sorts them into merged totals, custom
 * rewards and a list of all rewards. Entries are compared by pointer where it matters whether two
 * collections share one.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/rewards/RewardHelper.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "support/EngineFixture.h"
#include "ui/overlays/SpriteLoader.h"

namespace {

class RewardHelperTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  static void Grant(FunctionData& record, const char* key, const std::string& id, double amount) {
    // The map is reached by reference, and indexing it creates the id when it is new.
    record.GetReturnData<OrderedMap<std::string, double>>(key)[id] = amount;
  }
};

TEST_F(RewardHelperTest, EachMaterialRunKeepsItsOwnEntryBesideTheMergedOne) {
  FunctionData first, second;
  Grant(first, RewardKeys::kMaterials, "stone", 2);
  Grant(second, RewardKeys::kMaterials, "stone", 5);
  RewardHelper::RewardData data;
  RewardHelper::GetRewardData(&first, data);
  // The same data is filled a second time, so the runs add up: 2 + 5 = 7 in the merged entry,
  // while allRewards keeps 2 and 5 apart.
  RewardHelper::GetRewardData(&second, data);

  ASSERT_EQ(data.materials.size(), 1u);
  EXPECT_EQ(data.materials.at("stone")->amount, 7);
  EXPECT_EQ(data.totalDict.at("stone"), 7);
  ASSERT_EQ(data.allRewards.size(), 2u);
  EXPECT_EQ(data.allRewards[0].second->amount, 2);
  EXPECT_EQ(data.allRewards[1].second->amount, 5);
  for (const auto& [id, entry] : data.allRewards) {
    EXPECT_EQ(id, "stone");
    EXPECT_NE(entry, data.materials.at("stone")) << "a run's entry is not the merged one";
  }
}

TEST_F(RewardHelperTest, ACustomRewardCarriesThePictureItNames) {
  FunctionData record;
  Grant(record, RewardKeys::kCustomRewards, "Currencies#gold", 3);
  RewardHelper::RewardData data = RewardHelper::GetRewardData(&record);
  ASSERT_EQ(data.customRewards.size(), 1u);
  const RewardEntry& entry = data.customRewards[0].second;
  EXPECT_TRUE(entry->IsCustom);
  EXPECT_EQ(entry->amount, 3);
  ASSERT_NE(entry->customSprite, nullptr);
  EXPECT_FALSE(entry->customSprite->missing());
  EXPECT_EQ(entry->customSprite, SpriteLoader::GetSprite("Currencies#gold"));
  ASSERT_EQ(data.allRewards.size(), 1u);
  // Here the list shares the entry itself, unlike a material, whose merged entry is separate.
  EXPECT_EQ(data.allRewards[0].second, entry);
  EXPECT_TRUE(RewardHelper::HasAnyReward(data));
}

}  // namespace
