/*
 * Tests buying the hero's skills one after another and the rows and tooltips that show them. A
 * purchase starts as a flagged entity in the meta context; the unlock system checks the next
 * skill's level and price, takes the gold, moves the last unlocked index up and puts the skill's
 * modifier on the hero. Rows read the same state and catch up when MetaEventSystems executes, so
 * the system runs first and the events after it. The last test covers the current level, which is
 * separate from the skills.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/stats/ModifyStatVelkScriptFunction.h"
#include "core/stats/UnitStatExtensions.h"
#include "ecs/Feature.h"
#include "framework/script/VelkScript.h"
#include "game/world/hero/HeroSkillView.h"
#include "game/world/hero/HeroUpgradeViewModel.h"
#include "game/world/hero/HeroUpgradesExtensions.h"
#include "game/world/hero/LevelExtensions.h"
#include "game/world/hero/UnlockNextHeroUpgradeSystem.h"
#include "generated/MetaEventSystems.h"
#include "generated/MetaMatcher.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "screens/world/HeroUpgradesPopup.h"
#include "tests/game/island/IslandFixture.h"

namespace {

// Three skills at levels 5, 5 and 8, for 10 and 20 gold and for nothing,
// each a walking-speed modifier.
class HeroUpgrades : public island_test::IslandTest {
 protected:
  void SetUp() override {
    IslandTest::SetUp();
    // The skills' function strings call ModifyStat by this name, so it is registered before they
    // are loaded.
    VelkScript::AddFunction<ModifyStatVelkScriptFunction>("ModifyStat");
    ConfigManager::LoadJsonData(R"json({"hero_upgrades": {"HeroUpgradeConfig": {"skills": [
      {"unlockLevel": 5, "title": "skill_a", "description": "Runs faster", "unlockCost": 10,
       "unlockCostCurrency": "gold", "function": "#ModifyStat(\"stat\":\"SPEED\",\"type\":\"ADD\",\"amount\":1)"},
      {"unlockLevel": 5, "title": "skill_b", "unlockCost": 20, "unlockCostCurrency": "gold",
       "function": "#ModifyStat(\"stat\":\"SPEED\",\"type\":\"ADD\",\"amount\":2)"},
      {"unlockLevel": 8, "title": "skill_c", "unlockCost": 0, "unlockCostCurrency": "gold",
       "function": "#ModifyStat(\"stat\":\"SPEED\",\"type\":\"ADD\",\"amount\":3)"}]}}})json");
    SetStat(HeroStatTypes::SPEED, 4);
    gold = meta().CreateEntity();
    gold->AddUniqueId("gold");
    gold->AddCurrency(25);
    // This is the index of the last bought skill; -1 stands for none, which makes skill 0 the
    // next.
    meta().SetHeroUpgrades(-1);
  }
  // One request and one run of the system. The request is used up even when the purchase is
  // refused, so a later rise in level or gold buys nothing until Buy is called again.
  void Buy() {
    meta().CreateEntity()->isUnlockHeroUpgrade(true);
    system.Execute();
  }
  int32_t Last() { return meta().heroUpgrades().lastUnlockedSkillIndex; }
  double Gold() { return gold->currency().amount; }
  size_t Requests() { return meta().GetGroup(MetaMatcher::UnlockHeroUpgrade()).count(); }

  UnlockNextHeroUpgradeSystem system{contexts};
  MetaEntity* gold = nullptr;
};

TEST_F(HeroUpgrades, SkillsAreBoughtInOrderAtTheirLevelForTheirPrice) {
  struct Step {
    int32_t level;
    int32_t last;
    double gold;
  };
  // At level 5 the first purchase takes the gold from 25 to 15. The next skill has the same level
  // but costs 20, and reaching level 7 does not help, so 15 stays.
  const std::vector<Step> steps = {
      {4, -1, 25},  // below the first skill's level
      {5, 0, 15},   // the first
      {5, 0, 15},   // the second costs 20: too dear
      {7, 0, 15},
  };
  for (const Step& s : steps) {
    meta().ReplacePlayerLevel(s.level);
    Buy();
    EXPECT_EQ(Last(), s.last) << s.level;
    EXPECT_DOUBLE_EQ(Gold(), s.gold) << s.level;
    EXPECT_EQ(Requests(), 0u) << "every request goes";
  }
  gold->ReplaceCurrency(40);
  Buy();
  EXPECT_EQ(Last(), 1);
  EXPECT_DOUBLE_EQ(Gold(), 20);
  Buy();  // the last is free but waits for level 8
  EXPECT_EQ(Last(), 1);
  meta().ReplacePlayerLevel(8);
  Buy();
  EXPECT_EQ(Last(), 2);
  EXPECT_DOUBLE_EQ(Gold(), 20);
  Buy();  // nothing left to buy
  EXPECT_EQ(Last(), 2);
  // One past the last index, so the result is not always a skill that exists and has to be checked
  // against the list.
  EXPECT_EQ(HeroUpgradesExtensions::GetNextLockedHeroSkill(meta()), 3);
}

// The buff is named after the skill's index, and the walking speed rises from the base 4 by the
// skill's 1 to 5.
TEST_F(HeroUpgrades, ABoughtSkillAddsItsModifierUnderItsIndex) {
  meta().ReplacePlayerLevel(5);
  Buy();
  EXPECT_TRUE(UnitStatExtensions::HasBuff(hero->unitStats(), "hero_upgrade_0"));
  EXPECT_FALSE(UnitStatExtensions::HasBuff(hero->unitStats(), "hero_upgrade_1"));
  EXPECT_DOUBLE_EQ(UnitStatExtensions::GetStatFinalValue(hero->unitStats(), HeroStatTypes::SPEED), 5);
}

class HeroUpgradeRows : public HeroUpgrades {
 protected:
  void SetUp() override {
    HeroUpgrades::SetUp();
    events.Add(std::make_unique<MetaEventSystems>(contexts));
    events.Initialize();
  }
  HeroUpgradeViewModel* Row(int32_t index) {
    engine::GameObject* object = engine::GameObject::Create("Row");
    objects.push_back(object);
    auto* row = object->AddComponent<HeroUpgradeViewModel>();
    row->initializationMode = ViewModelInitializationMode::None;
    row->Initialize(BindingValue(index));
    return row;
  }
  // The event systems stop first and the rows go next, while the contexts they read still belong
  // to this test; the base fixture cleans up last.
  void TearDown() override {
    events.TearDown();
    events.DeactivateReactiveSystems();
    for (engine::GameObject* o : objects) engine().DestroyImmediate(o);
    HeroUpgrades::TearDown();
  }
  std::vector<engine::GameObject*> objects;
  Feature events;
};

// A row shows the unlock level of the skill after it and compares that with its own: row 0 has 5
// and 5, row 1 has 5 and 8. Row 2 has no successor and shows its own 8.
TEST_F(HeroUpgradeRows, EachRowShowsTheLevelOfTheNextSkillAndWhetherItChanges) {
  struct Case {
    int32_t index;
    int32_t unlockLevel;
    bool levelChanged;
    bool isLast;
  };
  for (const Case& c : {Case{0, 5, false, false}, Case{1, 8, true, false}, Case{2, 8, false, true}}) {
    HeroUpgradeViewModel* row = Row(c.index);
    EXPECT_EQ(row->UnlockLevel(), c.unlockLevel) << c.index;
    EXPECT_EQ(row->LevelChanged(), c.levelChanged) << c.index;
    EXPECT_EQ(row->IsLast(), c.isLast) << c.index;
  }
  EXPECT_EQ(Row(0)->Description(), "Runs faster");  // no such term: the text itself
  // A price of 0 is shown as a term instead of a number, and with no translation the key itself
  // comes back.
  EXPECT_EQ(Row(2)->UnlockCost(), "UI/general/free");
}

TEST_F(HeroUpgradeRows, TheLockAndPriceFollowPurchasesLevelAndGold) {
  HeroUpgradeViewModel* first = Row(0);
  HeroUpgradeViewModel* second = Row(1);
  EXPECT_TRUE(first->RequiresLevel());
  EXPECT_FALSE(first->IsUnlockable());
  EXPECT_FALSE(first->CanAfford());
  meta().ReplacePlayerLevel(5);
  // No events have run since the level was set, so the row is initialized again to read it.
  first->Initialize(BindingValue(0));
  EXPECT_TRUE(first->IsUnlockable());
  EXPECT_TRUE(first->CanAfford());
  // The tap leaves a request, the system makes the purchase, and the events then tell both rows.
  // With the last two swapped, the rows would still show the old state.
  first->UnlockUpgrade();
  system.Execute();
  events.Execute();
  EXPECT_TRUE(first->IsUnlocked());
  EXPECT_FALSE(first->IsNextUnlocked());
  EXPECT_TRUE(second->IsUnlockable());
  EXPECT_FALSE(second->CanAfford());  // 15 gold left of 20
  gold->ReplaceCurrency(20);
  events.Execute();
  EXPECT_TRUE(second->CanAfford());
  Row(-1);  // out of the ladder: empty, and harmless
}

TEST_F(HeroUpgradeRows, ASecondTapOnTheSameSkillClosesItsTooltip) {
  engine::GameObject* popupObject = engine::GameObject::Create("Popup");
  objects.push_back(popupObject);
  auto* popup = popupObject->AddComponent<HeroUpgradesPopup>();
  std::vector<HeroSkillView*> skills;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* tooltip = engine::GameObject::Create("Tooltip");
    tooltip->SetParent(popupObject);
    auto* view = tooltip->AddComponent<HeroSkillView>();
    view->popup = popup;
    skills.push_back(view);
  }
  skills[0]->OpenTooltip();
  EXPECT_EQ(popup->CurrentTooltip(), skills[0]);
  skills[1]->OpenTooltip();
  EXPECT_EQ(popup->CurrentTooltip(), skills[1]);
  EXPECT_FALSE(skills[0]->gameObject()->activeSelf());
  // OpenTooltip on the skill already shown hides it and clears the popup's current tooltip.
  skills[1]->OpenTooltip();
  EXPECT_EQ(popup->CurrentTooltip(), nullptr);
  EXPECT_FALSE(skills[1]->gameObject()->activeSelf());
}

TEST_F(HeroUpgrades, TheCurrentLevelReadsOneUntilSetAndThenReplaces) {
  EXPECT_EQ(LevelExtensions::CurrentLevel(), 1);
  LevelExtensions::SetCurrentLevel(3);
  EXPECT_EQ(LevelExtensions::CurrentLevel(), 3);
  LevelExtensions::SetCurrentLevel(4);
  EXPECT_EQ(LevelExtensions::CurrentLevel(), 4);
  // Setting the level again replaces the value on one entity; a second entity would leave two
  // current levels to choose from.
  EXPECT_EQ(meta().GetGroup(MetaMatcher::CurrentLevel()).count(), 1u);
}

}  // namespace
