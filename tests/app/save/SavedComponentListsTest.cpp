#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "generated/MetaComponentsLookup.h"
#include "save/SavedComponentLists.h"

namespace {

TEST(SavedComponentLists, TheCurrencyRecordWritesExactlyItsSevenComponents) {
  const auto currencies = SavedComponentsOf(SavedRecord::Player, "currencies");
  const std::vector<std::string_view> expected = {
      "Currency",         "CurrencyRecharge", "UniqueId",          "ExtraEnergyRecharge",
      "InfiniteCurrency", "EnergyAdChance",   "ExtraRechargeLimit"};
  EXPECT_EQ(std::vector<std::string_view>(currencies.begin(), currencies.end()), expected);
  EXPECT_TRUE(SavedComponentsOf(SavedRecord::World, "currencies").empty());
  EXPECT_TRUE(SavedComponentsOf(SavedRecord::Player, "nothing").empty());
}

TEST(SavedComponentLists, GroupsTheRecordsKeep) {
  struct Case {
    SavedRecord record;
    const char* field;
    std::vector<std::string_view> components;
  };
  const Case cases[] = {
      {SavedRecord::Player, "boosters", {"Booster", "SeedRain", "DoubleSeed", "GiantBooster"}},
      {SavedRecord::Player, "funds", {"Fund", "Level", "UniqueId", "OrderFund", "SeasonPass"}},
      {SavedRecord::Player, "islandPasses", {"IslandPass", "UniqueId", "AdFree"}},
      {SavedRecord::Player, "chainOffers", {"ChainOffers", "UniqueId"}},
      {SavedRecord::Player, "seaCrateBuilding", {"SeaCrateBuilding", "SeaCrateBuildingBoost"}},
      {SavedRecord::Player, "goldenTV", {"GoldenTV", "GoldenTVTimer"}},
      {SavedRecord::World, "plants", {"Plant", "UniqueId", "Level", "Locked"}},
      {SavedRecord::World, "butterflyEvent", {"ButterflyEvent", "Piece", "UniqueId", "ButterflyEventStats", "Level"}},
  };
  for (const Case& c : cases) {
    const auto list = SavedComponentsOf(c.record, c.field);
    EXPECT_EQ(std::vector<std::string_view>(list.begin(), list.end()), c.components) << c.field;
  }
  EXPECT_EQ(SavedComponentsOf(SavedRecord::Player, "inGameEvents").size(), 15u);
}

TEST(SavedComponentLists, OnlyLastingDataComponentsAreListed) {
  // Markers of one frame, requests and listeners never reach a record.
  const std::set<std::string_view> transient = {"CurrencyAdded",
                                                "CurrencyRemoved",
                                                "ItemUpgraded",
                                                "PlantUpgraded",
                                                "Triggered",
                                                "BuildingUnlocked",
                                                "ButterflyEventStageCompleted",
                                                "AddEnergy",
                                                "EquipItem",
                                                "UnEquipItem",
                                                "ClaimDailyReward",
                                                "RefreshShopProduct",
                                                "ShopTrigger",
                                                "ItemType",
                                                "UnitStats"};
  auto check = [&](std::string_view field, std::string_view name) {
    SCOPED_TRACE(std::string(field) + ": " + std::string(name));
    const int slot = MetaComponentsLookup::indexOf(name);
    ASSERT_GE(slot, 0);
    EXPECT_NE(MetaComponentsLookup::codecs()[static_cast<size_t>(slot)].write, nullptr);
    EXPECT_FALSE(name.ends_with("Listener"));
    EXPECT_EQ(transient.count(name), 0u);
  };
  for (const SavedGroup& group : SavedGroups()) {
    std::set<std::string_view> once;
    for (std::string_view name : group.components) {
      check(group.field, name);
      EXPECT_TRUE(once.insert(name).second) << group.field << " lists " << name << " twice";
    }
  }
  for (const SavedValueField& value : SavedValueFields()) check(value.field, value.component);
}

TEST(SavedComponentLists, EveryComponentMarkedSavedHasAPlaceInARecord) {
  std::set<std::string_view> placed;
  for (const SavedGroup& group : SavedGroups()) placed.insert(group.components.begin(), group.components.end());
  for (const SavedValueField& value : SavedValueFields()) placed.insert(value.component);
  for (int slot = 0; slot < MetaComponentsLookup::TotalComponents; ++slot) {
    if (!MetaComponentsLookup::codecs()[static_cast<size_t>(slot)].saved) continue;
    const std::string_view name = MetaComponentsLookup::componentNames()[static_cast<size_t>(slot)];
    EXPECT_EQ(placed.count(name), 1u) << name;
  }
}

}  // namespace
