/*
 * Drives the dungeon start popup and the skill choice popup through a fixture that loads a small
 * JSON config, fills the shared contexts and then shows the popup under test. Diamonds and
 * power-up stocks are currency entities in the meta context; changes made with Set reach an open
 * popup once the fixture's event systems run. The skill tests write skill configs as JSON, place a
 * hero in the game context and check what the popup offers or does. Time scale, the shop's record
 * of shows and the logging flag outlive a test, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/currencies/CurrencyExtensions.h"
#include "core/rewards/RewardScriptFunctions.h"
#include "core/tutorial/TutorialEvents.h"
#include "ecs/Contexts.h"
#include "ecs/Feature.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/ScriptFields.h"
#include "framework/script/VelkScript.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "game/combat/dungeon_skills/DungeonSkillViewModel.h"
#include "game/shop/shop/ShopPopupProperties.h"
#include "generated/ConfigContext.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/GameMatcher.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/MetaEventSystems.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/config/config.ecs.h"
#include "generated/core/currencies/currencies.ecs.h"
#include "generated/core/gamestates/gamestates.ecs.h"
#include "generated/game/combat/combat/combat.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "generated/game/combat/dungeons/dungeons.ecs.h"
#include "generated/game/world/hero/hero.ecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/entities/Group.h"
#include "screens/ScreensFixture.h"
#include "screens/combat/dungeon/DungeonSkillSelectPopup.h"
#include "screens/combat/dungeon/DungeonStartPopup.h"
#include "support/AnalyticsEvents.h"
#include "tests/game/tasks/tutorial/TutorialEventRecorder.h"
#include "ui/registry/UIViews.h"
#include "ui/rewards/RewardViewModel.h"

namespace {

// The start popup's rows are the shield (12), the bomb (20) and the speed (2).
constexpr const char* kDungeonStartAndSkillPopupsConfig = R"json({
  "combat_config": {"CombatConfig": {"dungeonUnlockLevel": 5}},
  "diamond": {"CurrencyConfig": {}},
  "dv_powerup_shield": {"CombatPowerUpConfig": {"cost": 12}},
  "dv_powerup_bomb": {"CombatPowerUpConfig": {"cost": 20}},
  "dv_powerup_speed": {"CombatPowerUpConfig": {"cost": 2}},
  "dungeon_world": {"WorldConfig": {"transitionId": "dungeon", "persist": false}},
  "gold": {"CurrencyConfig": {}},
  "dungeon_a": {"DungeonConfig": {"index": 1, "worldId": "dungeon_world", "lastLevelPool": false,
                "enemies": [{"pool": {"grunt": 1}, "amount": 1, "spawnDuration": 1}],
                "rewards": "#AddCurrency(\"currency\":\"gold\",\"amount\":40)"}}
})json";

// A condition that says what its "allowed" argument says.
class AllowVSF final : public AbstractVelkScriptFunction {
 public:
  VelkScriptProperty<bool> allowed;
  ScriptValue Execute(FunctionData* data) const override { return ScriptValue(allowed.GetValue(data)); }

 protected:
  // The name has to match the key in the script strings, "allowed":true, for the value to reach
  // Execute.
  void DescribeFields(ScriptFields& fields) override { fields.Add("allowed", allowed); }
};

// The contexts are one shared instance, so both SetUp and TearDown reset them; a currency or hero
// left over from another test would change what a popup shows.
class DungeonStartAndSkillPopups : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    AppServices::Initialize();
    GameServices::Initialize();
    // The config's rewards string names AddCurrency, so the functions are registered before the
    // JSON is loaded.
    VelkScript::AddFunction<AllowVSF>("TestAllowSkill");
    VelkScript::AddFunction<AddCurrencyVelkScriptFunction>("AddCurrency");
    ASSERT_TRUE(ConfigManager::LoadJsonData(kDungeonStartAndSkillPopupsConfig));
    // One holder entity for each currency id, starting at 0, so a test sets just the amounts it
    // cares about.
    for (const char* id : {"diamond", "gold", "dv_powerup_shield", "dv_powerup_bomb", "dv_powerup_speed"}) {
      MetaEntity* currency = contexts.meta().CreateEntity();
      currency->AddUniqueId(id);
      currency->AddCurrency(0);
    }
    contexts.meta().SetDungeonProgression(1)->AddDungeonTicket(DateTime{}, true);
    // A show recorded by an earlier test would break the check that one press opened the shop
    // exactly once.
    UIViews::Popup::Shop.ClearShown();
    engine().time().timeScale = 1;
    // Currency listeners hear of changes through the event systems.
    events = std::make_unique<Feature>();
    events->Add(std::make_unique<MetaEventSystems>(contexts));
    events->Initialize();
  }
  void TearDown() override {
    // The popups go first, while the services, contexts and event systems still exist; those are
    // then taken down in the reverse of their setup order.
    layer->Hide("dungeon_start_popup");
    layer->Hide("dungeon_skill_select_popup");
    Settle();
    events->TearDown();
    events->DeactivateReactiveSystems();
    events.reset();
    engine().time().timeScale = 1;
    UIViews::Popup::Shop.ClearShown();
    Dbg::isLoggable = false;
    GameServices::Destroy();
    AppServices::Destroy();
    contexts.Reset();
    ScreensTest::TearDown();
  }
  // Executes the event systems right after the change, so that an open popup hears of it before
  // the next check without a frame having to pass.
  void Set(const char* id, double amount) {
    CurrencyExtensions::SetCurrency(contexts.meta(), id, amount);
    events->Execute();
  }
  DungeonStartPopup* OpenStart() {
    UIViews::Popup::DungeonStart.Show();
    Settle();
    return Frame<DungeonStartPopup>("dungeon_start_popup");
  }
  // Finds a row by id among those the popup has built. It returns a reference, so an id with no
  // row throws, which fails the test instead of going on with a null.
  static DungeonStartPowerUpItem& Row(DungeonStartPopup& popup, const std::string& id) {
    for (const auto& item : popup.powerUps)
      if (item->id == id) return *item;
    throw std::out_of_range(id);
  }
  // `count` skills of one level each, "skill_0" ...
  void Skills(int count, int levels = 1) {
    std::string json = "{";
    for (int i = 0; i < count; ++i) {
      json += std::string(i ? "," : "") + "\"skill_" + std::to_string(i) +
              "\": {\"DungeonSkillConfig\": {\"skillFunction\": [";
      // One script string per level: Skills(2, 2) yields skill_0 and skill_1 with two entries
      // each, so their levels are 0 and 1. The inner quotes are escaped twice because the script
      // sits in a JSON string that sits in a C++ one.
      for (int l = 0; l < levels; ++l) json += std::string(l ? "," : "") + "\"#TestAllowSkill(\\\"allowed\\\":true)\"";
      json += "]}}";
    }
    ASSERT_TRUE(ConfigManager::LoadJsonData(json + "}"));
  }
  // The hero starts at the origin with no learned skills; a test that needs some adds
  // DungeonUnitSkills itself.
  GameEntity* Hero() {
    GameEntity* hero = contexts.game().SetHero(false, {0, 0});
    hero->AddUniqueId("hero");
    hero->AddPosition({0, 0, 0});
    return hero;
  }
  // Two frames are enough for the popup to build its offers and stop time; a test that expects it
  // to close calls Settle itself.
  DungeonSkillSelectPopup* OpenSkills() {
    UIViews::Popup::DungeonSkillSelect.Show();
    RunFrames(2);
    return Frame<DungeonSkillSelectPopup>("dungeon_skill_select_popup");
  }

  Contexts& contexts = Contexts::sharedInstance();
  std::unique_ptr<Feature> events;
};

// DiamondAmount is what stays after paying for the chosen rows that are not in stock, not the held
// amount: of 30 held, the owned speed takes nothing and the shield takes 12, so 18 are left.
TEST_F(DungeonStartAndSkillPopups, ChosenPowerUpsNotOwnedComeOffTheDiamondsLeft) {
  Set("diamond", 30);
  Set("dv_powerup_speed", 1);
  DungeonStartPopup* popup = OpenStart();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->powerUps.size(), 3u);
  EXPECT_EQ(popup->CurrentLevel(), 1);
  EXPECT_DOUBLE_EQ(popup->DiamondAmount(), 30);
  EXPECT_EQ(popup->DiamondAmountFormatted(), "30");

  Row(*popup, "dv_powerup_speed").SelectPowerUp();
  EXPECT_DOUBLE_EQ(popup->DiamondAmount(), 30) << "an owned power-up is free";
  Row(*popup, "dv_powerup_shield").SelectPowerUp();
  EXPECT_DOUBLE_EQ(popup->DiamondAmount(), 18);
  EXPECT_FALSE(Row(*popup, "dv_powerup_bomb").CanSelect()) << "20 is more than the 18 left";

  // Pressing a row that can't be paid for selects nothing and opens the shop instead, with the
  // row's id as the source.
  Row(*popup, "dv_powerup_bomb").SelectPowerUp();
  EXPECT_FALSE(Row(*popup, "dv_powerup_bomb").IsSelected());
  ASSERT_EQ(UIViews::Popup::Shop.Shown().size(), 1u);
  EXPECT_EQ(UIViews::Popup::Shop.Shown().back().source, "dv_powerup_bomb");

  // A deselect always works and frees its diamonds.
  Row(*popup, "dv_powerup_shield").SelectPowerUp();
  EXPECT_DOUBLE_EQ(popup->DiamondAmount(), 30);
  EXPECT_TRUE(Row(*popup, "dv_powerup_bomb").CanSelect());
  // More diamonds bought while open count at once.
  Row(*popup, "dv_powerup_bomb").SelectPowerUp();
  // The bomb is chosen, so 25 held leaves 25 - 20 = 5: too little for the shield at 12, while the
  // owned speed needs none.
  Set("diamond", 25);
  EXPECT_DOUBLE_EQ(popup->DiamondAmount(), 5);
  EXPECT_FALSE(Row(*popup, "dv_powerup_shield").CanSelect());
  EXPECT_TRUE(Row(*popup, "dv_powerup_speed").CanSelect()) << "owned";
}

// The cell comes from the reward script of dungeon_a, an AddCurrency of 40 gold. Reading the id
// and amount out of the script must not run the grant, so the held gold stays 0.
TEST_F(DungeonStartAndSkillPopups, TheLevelsRewardsShowAsCellsAndThePreviewGrantsNothing) {
  DungeonStartPopup* popup = OpenStart();
  ASSERT_NE(popup, nullptr);
  engine::GameObject* rewards = popup->gameObject()->Find("Box/Rewards");
  ASSERT_NE(rewards, nullptr);
  ASSERT_EQ(rewards->childCount(), 1u);
  auto* cell = rewards->GetChild(0)->GetComponent<RewardViewModel>();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Id(), "gold");
  EXPECT_DOUBLE_EQ(cell->AmountNumber(), 40);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "gold"), 0);
}

// Speed is chosen before the shield, yet the request lists the shield first, as the rows do.
// Entering also pays: 30 - 12 = 18 diamonds are left, and the one speed in stock goes to 0.
TEST_F(DungeonStartAndSkillPopups, EnterHandsTheChosenPowerUpsInRowOrder) {
  Set("diamond", 30);
  Set("dv_powerup_speed", 1);
  auto selected = std::make_unique<TutorialEventRecorder>(TutorialEvents::DungeonPowerUpSelected);
  DungeonStartPopup* popup = OpenStart();
  ASSERT_NE(popup, nullptr);
  Row(*popup, "dv_powerup_speed").SelectPowerUp();
  Row(*popup, "dv_powerup_shield").SelectPowerUp();
  EXPECT_EQ(selected->count(), 2);
  selected.reset();
  popup->EnterDungeon();
  // Entering leaves its request as a LoadDungeon entity; the whole group is read to show that a
  // single one was made.
  std::vector<GameEntity*> pending;
  contexts.game().GetGroup(GameMatcher::LoadDungeon()).GetEntities(pending);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0]->loadDungeon().powerUps, (std::vector<std::string>{"dv_powerup_shield", "dv_powerup_speed"}));
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "diamond"), 18);
  EXPECT_EQ(CurrencyExtensions::GetCurrency(contexts.meta(), "dv_powerup_speed"), 0);
}

// Two levels per skill means levels 0 and 1, and the hero holds 1 of both, so there is no next
// level to offer. The popup has to close by itself and give time back, or the dungeon would stand
// still with nothing to pick.
TEST_F(DungeonStartAndSkillPopups, AHeroWithEverySkillLearnedGetsNoChoiceAndTheDungeonRunsOn) {
  Skills(2, 2);
  GameEntity* hero = Hero();
  hero->AddDungeonUnitSkills(OrderedMap<std::string, int32_t>{{"skill_0", 1}, {"skill_1", 1}});
  OpenSkills();
  Settle();
  EXPECT_FALSE(layer->IsActive("dungeon_skill_select_popup"));
  EXPECT_EQ(engine().time().timeScale, 1);
}

// skill_1 is known at level 0, so it is offered at 1, and unknown skills at 0. Two skills give two
// offers, five are cut to three. With five, skill_1 may be left out, so the loop looks at the id
// before it expects a level.
TEST_F(DungeonStartAndSkillPopups, TheChoiceOffersUpToThreeDistinctSkillsAtTheirNextLevel) {
  struct Case {
    int skills;
    size_t offered;
  };
  for (const Case c : {Case{2, 2}, Case{5, 3}}) {
    // Config entities are rebuilt for each case. The hero lives in the game context and survives
    // this, so the second case reuses it and replaces its skills.
    contexts.config().DestroyAllEntities();
    ASSERT_TRUE(ConfigManager::LoadJsonData(kDungeonStartAndSkillPopupsConfig));
    Skills(c.skills, 3);
    GameEntity* hero = contexts.game().hasHero() ? contexts.game().heroEntity() : Hero();
    hero->ReplaceDungeonUnitSkills(OrderedMap<std::string, int32_t>{{"skill_1", 0}});
    DungeonSkillSelectPopup* popup = OpenSkills();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(layer->IsActive("dungeon_skill_select_popup")) << c.skills;
    EXPECT_EQ(engine().time().timeScale, 0) << "the dungeon stands still";
    // A set drops repeats, so a skill offered twice would leave it smaller than the expected
    // count.
    std::set<std::string> ids;
    for (const auto& [id, level] : popup->Offers()) {
      ids.insert(id);
      EXPECT_EQ(level, id == "skill_1" ? 1 : 0) << id;
    }
    EXPECT_EQ(ids.size(), c.offered) << c.skills;
    EXPECT_EQ(popup->Skills().size(), c.offered);
    layer->Hide("dungeon_skill_select_popup");
    Settle();
    EXPECT_EQ(engine().time().timeScale, 1);
  }
}

// The condition of "shut" chains a true call and a false one and the skill stays out, so one true
// call is not enough to let it in. The hero has learned nothing, hence level 0 for "open".
TEST_F(DungeonStartAndSkillPopups, AFalseConditionKeepsItsSkillOut) {
  ASSERT_TRUE(ConfigManager::LoadJsonData(R"json({
    "open": {"DungeonSkillConfig": {"skillFunction": ["#TestAllowSkill(\"allowed\":true)"],
             "skillConditionFunc": "#TestAllowSkill(\"allowed\":true)"}},
    "shut": {"DungeonSkillConfig": {"skillFunction": ["#TestAllowSkill(\"allowed\":true)"],
             "skillConditionFunc": "#TestAllowSkill(\"allowed\":true)#TestAllowSkill(\"allowed\":false)"}}
  })json"));
  Hero();
  DungeonSkillSelectPopup* popup = OpenSkills();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Offers(), (std::vector<DungeonSkillSelectPopup::Offer>{{"open", 0}}));
}

// A pick puts an AddDungeonSkill request on the hero and a Move on the enemy. That enemy stands at
// (3, 4), a distance of 5 from the hero; the one on the hero's own spot has a zero offset, which
// gives no direction, so it gets no Move.
TEST_F(DungeonStartAndSkillPopups, APickRequestsTheSkillPushesEnemiesBackAndReportsIt) {
  Skills(2, 2);
  GameEntity* hero = Hero();
  GameEntity* enemy = contexts.game().CreateEntity();
  enemy->isEnemy(true);
  enemy->AddPosition({3, 4, 0});
  GameEntity* onTop = contexts.game().CreateEntity();
  onTop->isEnemy(true);
  onTop->AddPosition({0, 0, 0});
  // The analytics are read back from the log, so logging has to be on before the pick; TearDown
  // turns it off again.
  Dbg::isLoggable = true;
  DungeonSkillSelectPopup* popup = OpenSkills();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->Offers().size(), 2u);
  // A copy, so it stays valid whatever SelectSkill does to the list. With offer 1 chosen, offer 0
  // is the one reported as not selected.
  const auto chosen = popup->Offers()[1];
  // SelectSkill works from the view it is handed, so a free-standing view initialized from an
  // offer can take the place of the popup's own cell.
  auto* view = engine::GameObject::Create("skill")->AddComponent<DungeonSkillViewModel>();
  view->Initialize(chosen.first, chosen.second);
  popup->SelectSkill(view);
  ASSERT_TRUE(hero->hasAddDungeonSkill());
  EXPECT_EQ(hero->addDungeonSkill().skillId, chosen.first);
  ASSERT_TRUE(enemy->hasMove());
  EXPECT_FLOAT_EQ(enemy->move().duration, 0.5f);
  EXPECT_FALSE(onTop->hasMove()) << "no direction to push in";
  // This local hides the fixture's event systems of the same name for the rest of the test.
  const auto events = testing_support::AnalyticsEvents(log, "dungeon_skill_select");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["selected_skill"], chosen.first);
  // The offers passed over are reported as a JSON object of id to level, here one id at level 0.
  EXPECT_EQ(events[0]["not_selected_skills"], "{\"" + popup->Offers()[0].first + "\":0}");
  Settle();
  EXPECT_FALSE(layer->IsActive("dungeon_skill_select_popup"));
  EXPECT_EQ(engine().time().timeScale, 1);
}

}  // namespace
