/*
 * Pins which components each save record lists, and checks those lists against the generated
 * lookup tables. The first two tests compare chosen groups by exact content and order, so adding,
 * dropping or moving a name there needs a matching change here. The third walks every group and
 * single-value field and asks whether each listed name can be written. The last goes the other
 * way, from the meta components marked as saved back to the lists, so a component cannot be marked
 * and then left out.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/support/ComponentCodec.h"
#include "generated/ConfigComponentsLookup.h"
#include "generated/GameComponentsLookup.h"
#include "generated/MetaComponentsLookup.h"
#include "generated/QuestComponentsLookup.h"
#include "save/SavedComponentLists.h"

namespace {

// A group is found by record and field together: the same field name under World gives an empty
// list, as does an unknown field, instead of an error.
TEST(SavedComponentLists, TheCurrencyRecordWritesExactlyItsSevenComponents) {
  const auto currencies = SavedComponentsOf(SavedRecord::Player, "currencies");
  const std::vector<std::string_view> expected = {
      "Currency",         "CurrencyRecharge", "UniqueId",          "ExtraEnergyRecharge",
      "InfiniteCurrency", "EnergyAdChance",   "ExtraRechargeLimit"};
  EXPECT_EQ(std::vector<std::string_view>(currencies.begin(), currencies.end()), expected);
  EXPECT_TRUE(SavedComponentsOf(SavedRecord::World, "currencies").empty());
  EXPECT_TRUE(SavedComponentsOf(SavedRecord::Player, "nothing").empty());
}

// Vectors are compared, so order counts as well as membership. The field is the record's own name
// for the group and may differ from its component, as featureUnlock does from MetaFeatureUnlock.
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
      {SavedRecord::Player, "featureUnlock", {"MetaFeatureUnlock"}},
      {SavedRecord::World, "crates", {"UniqueId", "Position", "SeaCrate", "LandCrate", "PremiumSeaCrate"}},
      {SavedRecord::World, "magician", {"Position"}},
      {SavedRecord::Map,
       "buildings",
       {"UniqueId", "ConfigId", "MapBuildingInProgress", "MapBuildingReady", "MapBuildingBuilt"}},
      {SavedRecord::RoadBoard, "hero", {"RoadBoardHero", "MoveRoadBoardHero", "RoadBoardReachedStart"}},
      {SavedRecord::World, "butterflyEvent", {"ButterflyEvent", "Piece", "UniqueId", "ButterflyEventStats", "Level"}},
  };
  for (const Case& c : cases) {
    // The names are copied into a vector to compare them with the expected one; the field in the
    // message tells which row failed.
    const auto list = SavedComponentsOf(c.record, c.field);
    EXPECT_EQ(std::vector<std::string_view>(list.begin(), list.end()), c.components) << c.field;
  }
  // For the two long groups only the length is pinned, so swapping one name for another would pass
  // here.
  EXPECT_EQ(SavedComponentsOf(SavedRecord::Player, "inGameEvents").size(), 15u);
  EXPECT_EQ(SavedComponentsOf(SavedRecord::Player, "tasks").size(), 21u);
  // The tasks are part of the player record, but their components come from the quest context. A
  // lookup by the record's kind alone would search the wrong table.
  EXPECT_EQ(SavedGroupOf(SavedRecord::Player, "tasks")->context, SavedContext::Quest);
  EXPECT_TRUE(SavedComponentsOf(SavedRecord::Player, "metaFeatureUnlock").empty());
  int airdrop = 0;
  // Each match adds 1, over the value fields of all records together.
  for (const SavedValueField& value : SavedValueFields()) airdrop += value.field.starts_with("airdrop");
  EXPECT_EQ(airdrop, 7);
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
  // Shared by grouped components and single-value fields. The context picks the lookup table,
  // since a slot number has meaning only within its own context.
  auto check = [&](std::string_view field, std::string_view name, SavedContext context) {
    SCOPED_TRACE(std::string(field) + ": " + std::string(name));
    // Stays -1 if no case applies, so the range check below catches that as well as an unknown
    // name.
    int slot = -1;
    std::span<const ComponentCodec> codecs;
    switch (context) {
      case SavedContext::Config:
        slot = ConfigComponentsLookup::indexOf(name);
        codecs = ConfigComponentsLookup::codecs();
        break;
      case SavedContext::Game:
        slot = GameComponentsLookup::indexOf(name);
        codecs = GameComponentsLookup::codecs();
        break;
      case SavedContext::Meta:
        slot = MetaComponentsLookup::indexOf(name);
        codecs = MetaComponentsLookup::codecs();
        break;
      case SavedContext::Quest:
        slot = QuestComponentsLookup::indexOf(name);
        codecs = QuestComponentsLookup::codecs();
        break;
    }
    // Must come before the slot is used as an index, as a negative one cast to size_t would be far
    // out of range. A failure leaves only this lambda, so the loops go on to report the remaining
    // names.
    ASSERT_GE(slot, 0);
    // A listed component without a write function could not be put into a record.
    EXPECT_NE(codecs[static_cast<size_t>(slot)].write, nullptr);
    EXPECT_FALSE(name.ends_with("Listener"));
    EXPECT_EQ(transient.count(name), 0u);
  };
  for (const SavedGroup& group : SavedGroups()) {
    // Starts empty for each group: UniqueId rightly appears in many groups, but twice in one would
    // be a mistake.
    std::set<std::string_view> once;
    for (std::string_view name : group.components) {
      check(group.field, name, group.context);
      EXPECT_TRUE(once.insert(name).second) << group.field << " lists " << name << " twice";
    }
  }
  // A value field names a single component, so there is no list to search for duplicates.
  for (const SavedValueField& value : SavedValueFields()) check(value.field, value.component, value.context);
}

// Covers the meta context only. Names are gathered first from the groups, then from the value
// fields, and a place in either is enough.
TEST(SavedComponentLists, EveryComponentMarkedSavedHasAPlaceInARecord) {
  std::set<std::string_view> placed;
  // Filtered by context and not by record, so a quest or game component of the same name does not
  // count as a place for a meta one.
  for (const SavedGroup& group : SavedGroups())
    if (group.context == SavedContext::Meta) placed.insert(group.components.begin(), group.components.end());
  for (const SavedValueField& value : SavedValueFields())
    if (value.context == SavedContext::Meta) placed.insert(value.component);
  // Codecs and names share the slot as index, so one counter reads both. EXPECT lets a single run
  // name every component without a place.
  for (int slot = 0; slot < MetaComponentsLookup::TotalComponents; ++slot) {
    if (!MetaComponentsLookup::codecs()[static_cast<size_t>(slot)].saved) continue;
    const std::string_view name = MetaComponentsLookup::componentNames()[static_cast<size_t>(slot)];
    // A set holds a name at most once, so the count is 1 even when several groups list it, as with
    // UniqueId, and 0 when none does.
    EXPECT_EQ(placed.count(name), 1u) << name;
  }
}

}  // namespace
