/*
 * Checks the rules for plant kinds: which one is drawn, what an upgrade costs, what a harvest
 * gives, and where the spawn time, board limit and level caps come from. The fixture supplies two
 * kinds, pa_a and pa_b, and a hero whose stats the tests buff. Tests change levels, locks, buffs
 * or the world on the contexts and ask again, so the functions must read the current state at each
 * call.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "core/config/ConfigManager.h"
#include "core/stats/UnitStatExtensions.h"
#include "game/island/plants/PlantExtensions.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/game/combat/items/items.ecs.h"
#include "generated/game/island/building_unlocks/building_unlocks.ecs.h"
#include "generated/game/map/map_progression/map_progression.ecs.h"
#include "tests/game/island/IslandFixture.h"

namespace {

class Plants : public island_test::IslandTest {
 protected:
  // The lookup is dereferenced unchecked, so the id must be one the fixture has created.
  MetaEntity& Kind(const char* id) { return *ContextsExtensions::GetEntityWithUniqueId(meta(), id); }
  void Buff(const StatAttribute& stat, StatModifierType type, double value) {
    UnitStatData_Buff buff;
    buff.type = type;
    buff.value = value;
    UnitStatExtensions::AddBuff(hero->unitStats(), stat, buff, "test");
  }
};

TEST_F(Plants, RandomKindsAreUnlockedOnesByWeight) {
  std::map<std::string, int> drawn;
  // With weights of 3 and 1, 400 draws give about 300 against 100, so a wrong order by chance is
  // practically ruled out.
  for (int i = 0; i < 400; ++i) ++drawn[PlantExtensions::GetRandomPlant()];
  EXPECT_GT(drawn["pa_b"], drawn["pa_a"]) << "weight 3 against 1";
  EXPECT_GT(drawn["pa_a"], 0);
  Kind("pa_b").isLocked(true);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(PlantExtensions::GetRandomPlant(), "pa_a");
  Kind("pa_a").isLocked(true);
  // With every kind locked the result is an empty id, which callers have to expect.
  EXPECT_EQ(PlantExtensions::GetRandomPlant(), "");
}

TEST_F(Plants, UpgradePricesHarvestsAndYieldsFollowTheKindsLevel) {
  struct Case {
    int level;
    double price;
    int yield, harvests;
  };
  // Level 3 lies past the configured rows. Yield and harvests stay at their last values, while the
  // price becomes the largest double, so that no balance can pay it.
  const Case cases[] = {{1, 10, 1, 2}, {2, 20, 5, 3}, {3, std::numeric_limits<double>::max(), 5, 3}};
  for (const Case& c : cases) {
    Kind("pa_a").ReplaceLevel(c.level);
    EXPECT_EQ(PlantExtensions::GetPlantUpgradePrice("pa_a"), c.price) << c.level;
    EXPECT_EQ(PlantExtensions::GetHarvestAmount(Kind("pa_a")), c.yield) << c.level;
    EXPECT_EQ(PlantExtensions::GetHarvestTimes(*ConfigManager::GetConfig("pa_a"), c.level), c.harvests) << c.level;
  }
  // A kind without yields or upgrade costs configured.
  EXPECT_EQ(PlantExtensions::GetHarvestAmount(Kind("pa_b")), 0);
  EXPECT_EQ(PlantExtensions::GetPlantUpgradePrice("pa_b"), std::numeric_limits<double>::max());
  // Without harvest counts the answer is 1, where a missing yield gives 0.
  EXPECT_EQ(PlantExtensions::GetHarvestTimes(*ConfigManager::GetConfig("world"), 1), 1);
  EXPECT_TRUE(PlantExtensions::IsTarget("b", {"a", "b"}));
  EXPECT_FALSE(PlantExtensions::IsTarget("c", {"a", "b"}));
}

TEST_F(Plants, TheSpawnTimeAndTheLimitComeFromTheHerosStats) {
  Buff(HeroStatTypes::SPAWN_TIME, StatModifierType::MUL, 0.5);
  // The two answers differ by exactly the buff's factor: 4 with true, and 4 × 0.5 = 2 with false.
  EXPECT_FLOAT_EQ(PlantExtensions::GetPlantSpawnTime(true), 4);
  EXPECT_FLOAT_EQ(PlantExtensions::GetPlantSpawnTime(false), 2);
  Buff(HeroStatTypes::BOARD_LIMIT, StatModifierType::ADD, 3.7);
  // 12 + 3.7 = 15.7, which is cut to 15 and not rounded up.
  EXPECT_EQ(PlantExtensions::GetBoardLimit(), 15) << "whole plants";
  meta().isDisableItems(true);
  EXPECT_EQ(PlantExtensions::GetBoardLimit(), 12) << "without items only the base counts";
}

TEST_F(Plants, LevelCapsComeFromTheIslandsRowsElseTheMap) {
  ConfigManager::LoadJsonData(R"({
    "map": {"MapProgressionConfig": {"levels": [{"maxPlantLevel": 2}, {"maxPlantLevel": 4}, {"maxPlantLevel": 6}]}},
    "unlocks": {"BuildingUnlockConfig": {"unlocks": [{"maxPlantLevel": 3}, {"maxPlantLevel": 5}]}},
    "world_b": {"WorldConfig": {"buildingData": "unlocks"}}
  })");
  meta().SetMapProgression(1, 0);
  // Map progress counts rows from 0, so 1 selects the second row, with a cap of 4. The total comes
  // from the last row.
  EXPECT_EQ(PlantExtensions::GetPlantCurrentMaxLevel(), 4);
  EXPECT_EQ(PlantExtensions::GetPlantTotalMaxLevel(), 6);
  Kind("pa_a").ReplaceLevel(4);
  EXPECT_TRUE(PlantExtensions::IsMaxedOut("pa_a"));
  // A level of 4 reaches the present cap but not the final 6.
  EXPECT_FALSE(PlantExtensions::IsFullyMaxedOut(true));

  // This world names its own unlock rows, which now take the place of the map's.
  game().ReplaceWorld("world_b");
  meta().SetBuildingUnlockProgression(1, 0);
  // Building progress counts from 1, unlike map progress, so the same 1 selects the first row.
  EXPECT_EQ(PlantExtensions::GetPlantCurrentMaxLevel(), 3);
  EXPECT_EQ(PlantExtensions::GetPlantTotalMaxLevel(), 5);
  meta().ReplaceBuildingUnlockProgression(7, 0);
  EXPECT_EQ(PlantExtensions::GetPlantCurrentMaxLevel(), 5) << "past the rows: the last";
  // The plant is still at level 4, now under a cap of 5.
  EXPECT_FALSE(PlantExtensions::IsMaxedOut("pa_a"));
  // The answer is yes although pa_a is below the cap, so with true the plants' own levels need not
  // have reached it. With false they count.
  EXPECT_TRUE(PlantExtensions::IsFullyMaxedOut(true));
  EXPECT_FALSE(PlantExtensions::IsFullyMaxedOut(false));
}

}  // namespace
