/*
 * Checks script functions that pick dungeon gear, the rarity of a gear offer and the cost of
 * raising gear to its top level, together with the removal of totems from a reward. The fixture
 * registers the three functions and loads one small configuration before each test. Tests put
 * items into the shared meta context, then call a function directly from C++ or as script text
 * that is parsed and executed. The contexts outlive a test, so they are reset after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/rewards/TotemExtensions.h"
#include "ecs/Contexts.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "game/combat/items/GearScriptFunctions.h"
#include "game/combat/items/GetGearUpOfferRarityVSF.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/core/config/config.ecs.h"
#include "generated/game/combat/items/items.ecs.h"

namespace {

// Dungeon gear on one rarity table and an upgrade table of three levels.
constexpr const char* kGearScriptFunctionsConfig = R"({
  "general_items": {"GeneralItemData": {"itemType": {
    "Weapon": {"rarityData": "gear_rarities", "upgradeData": "gear_levels"},
    "Ring": {"rarityData": "gear_rarities"}, "Armor": {"rarityData": "gear_rarities"},
    "Amulet": {"rarityData": "gear_rarities"}}}},
  "gear_rarities": {"RarityData": {"rarities": {"Common": {"maxLevel": 1, "nextRarity": "Uncommon"},
    "Uncommon": {"maxLevel": 3, "nextRarity": "Rare"}, "Rare": {"maxLevel": 4, "nextRarity": "Epic"},
    "Epic": {"maxLevel": 5}}}},
  "gear_levels": {"ItemUpgradeConfig": {"levels": [{"cost": 10, "currency": "gold", "blueprintAmount": 1},
    {"cost": 20, "currency": "gold", "blueprintAmount": 2}, {"cost": 40, "currency": "gold", "blueprintAmount": 4}]}},
  "bow": {"ItemConfig": {"type": "Weapon"}},
  "axe": {"ItemConfig": {"type": "Weapon"}},
  "owl_totem": {"ItemConfig": {"type": "Totem"}},
  "frog_totem": {"ItemConfig": {"type": "Totem"}},
  "rake": {"ItemConfig": {"type": "Tool"}}
})";

class GearScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    VelkScript::AddFunction<GetHighestRarityItemVSF>("GetHighestRarityItem");
    VelkScript::AddFunction<GetRequirementToMaxVSF>("GetRequirementToMax");
    VelkScript::AddFunction<GetGearUpOfferRarityVSF>("GetGearUpOfferRarity");
    ConfigManager::LoadJsonData(kGearScriptFunctionsConfig);
  }
  void TearDown() override { contexts.Reset(); }
  // Builds the entity component by component instead of through ItemExtensions::CreateItem, so ids
  // without configuration, such as "ring" or "best", work here and no minimum rarity or duplicate
  // rule steps in.
  MetaEntity* Own(const std::string& id, const std::string& type, ItemRarity rarity) {
    MetaEntity* item = contexts.meta().CreateEntity();
    item->AddConfigId(id);
    item->AddItem(1, 1, rarity);
    item->AddItemType(type);
    return item;
  }
  // A fresh FunctionData for each call keeps any value held for one evaluation from reaching the
  // next; a test about that holding keeps its own FunctionData.
  ScriptValue Run(const std::string& script) {
    FunctionData data;
    return VelkScript::ParseFunction(script)->Execute(&data);
  }
  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(GearScripts, TheBestDungeonItemOfATypeOrItsDefault) {
  // No weapon is owned yet, so the type's default id comes back at Common, although the
  // configuration above has no record for that id.
  EXPECT_EQ(GetHighestRarityItemVSF::GetHighestRarityItem("Weapon"),
            std::pair(std::string("dv_dungeon_item_weapon_shortbow"), ItemRarity::Common));
  EXPECT_EQ(Run(R"(#GetHighestRarityItem("type":"Armor"))").As<std::string>(), "dv_dungeon_item_armor_tunic");
  Own("bow", "Weapon", ItemRarity::Rare);
  Own("axe", "Weapon", ItemRarity::Rare);  // a tie keeps the first
  // The weakest item is added last, so a search that simply kept the latest item would fail the
  // check below.
  Own("axe", "Weapon", ItemRarity::Uncommon);
  EXPECT_EQ(GetHighestRarityItemVSF::GetHighestRarityItem("Weapon"), std::pair(std::string("bow"), ItemRarity::Rare));
  EXPECT_EQ(GetHighestRarityItemVSF::GetHighestRarityItem("Hat").first, "") << "no default for other types";
}

TEST_F(GearScripts, TheGearUpOfferIsOneAboveTheRoundedAverageOfTheBestGear) {
  EXPECT_EQ(GetGearUpOfferRarityVSF::GetHighestRarity(), ItemRarity::Uncommon) << "no gear: the second rarity";
  // Best at 2, 2, 3, 3: 2.5 rounds to 2, so the offer is at place 3.
  Own("bow", "Weapon", ItemRarity::Rare);
  Own("ring", "Ring", ItemRarity::Rare);
  Own("armor", "Armor", ItemRarity::Epic);
  Own("amulet", "Amulet", ItemRarity::Epic);
  // Places count from 0 along the chain: Rare is 2 and Epic is 3. The average of 2, 2, 3, 3 is
  // 2.5, a half that goes down to the even 2, and one above is 3, Epic. Rounding up would ask for
  // place 4, which this chain of four rarities lacks.
  EXPECT_EQ(GetGearUpOfferRarityVSF::GetHighestRarity(), ItemRarity::Epic);
}

TEST_F(GearScripts, OneEvaluationPicksTheOfferRarityOnce) {
  // The parsed function is executed three times. The picked rarity belongs to the FunctionData
  // passed in, not to the parsed function, or the last check would still see Uncommon.
  const auto offer = VelkScript::ParseFunction("#GetGearUpOfferRarity()");
  FunctionData evaluation;
  EXPECT_EQ(offer->Execute(&evaluation).As<ItemRarity>(), ItemRarity::Uncommon);
  // All four types now have Rare at place 2, so a fresh pick gives place 3, Epic, while the
  // evaluation already begun must keep Uncommon.
  for (const char* type : {"Weapon", "Ring", "Armor", "Amulet"}) Own("best", type, ItemRarity::Rare);
  EXPECT_EQ(offer->Execute(&evaluation).As<ItemRarity>(), ItemRarity::Uncommon) << "the same evaluation";
  FunctionData next;
  EXPECT_EQ(offer->Execute(&next).As<ItemRarity>(), ItemRarity::Epic) << "a new evaluation picks afresh";
}

TEST_F(GearScripts, TotemsLeaveARewardForTheirOwnShowAndTheRestStays) {
  MetaEntity* firstOwl = Own("owl_totem", "Totem", ItemRarity::Common);
  // Two owned totems share one id; the one created later stands for the id in the result.
  MetaEntity* lastOwl = Own("owl_totem", "Totem", ItemRarity::Common);
  RewardHelper_RewardData reward;
  for (const char* id : {"owl_totem", "rake", "frog_totem"})
    reward.items.emplace_back(id, std::make_shared<RewardViewModel_RewardData>());
  // The call changes its argument: entries whose configured type is Totem are taken out of the
  // reward, and the owned entities for them are returned.
  const std::vector<MetaEntity*> totems = TotemExtensions::ExtractTotems(reward);
  // The frog totem is not owned: it leaves the reward but shows nothing.
  EXPECT_EQ(totems, std::vector<MetaEntity*>{lastOwl});
  EXPECT_NE(totems.front(), firstOwl);
  // A fatal check, because front() on an empty vector is undefined.
  ASSERT_EQ(reward.items.size(), 1u);
  EXPECT_EQ(reward.items.front().first, "rake");

  // The player still owns both owls, so this shows that the reward's contents decide the result,
  // not what is owned.
  RewardHelper_RewardData empty;
  EXPECT_TRUE(TotemExtensions::ExtractTotems(empty).empty());
}

TEST_F(GearScripts, TheRequirementToMaxSumsTheUpgradesToTheRaritysTopLevel) {
  struct Case {
    const char* script;
    double cost;
  };
  // Table entry 0 prices the step from level 1 to 2, and so on. Uncommon stops at level 3: 10 + 20
  // = 30. Rare stops at 4: 10 + 20 + 40 = 70 in currency, or 1 + 2 + 4 = 7 blueprints. Common
  // starts at its top level and Ring names no upgrade table, so both give 0. Leaving out
  // isBlueprint counts the currency.
  for (const Case c : {Case{R"(#GetRequirementToMax("type":"Weapon","rarity":"Common"))", 0},
                       Case{R"(#GetRequirementToMax("type":"Weapon","rarity":"Uncommon"))", 30},
                       Case{R"(#GetRequirementToMax("type":"Weapon","rarity":"Rare","isBlueprint":true))", 7},
                       Case{R"(#GetRequirementToMax("type":"Weapon","rarity":"Rare","isBlueprint":false))", 70},
                       Case{R"(#GetRequirementToMax("type":"Ring","rarity":"Rare"))", 0}})
    EXPECT_DOUBLE_EQ(Run(c.script).As<double>(), c.cost) << c.script;
}

}  // namespace
