#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "core/currencies/CurrencyExtensions.h"
#include "ecs/Contexts.h"
#include "game/combat/dungeon_skills/DungeonSkillSystems.h"
#include "game/combat/dungeon_skills/DungeonSkillViewModel.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "generated/game/combat/dungeon_skills/dungeon_skills.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputScript.h"
#include "platform/ui/Text.h"
#include "screens/combat/dungeon/DungeonSkillSelectPopup.h"
#include "screens/combat/dungeon/DungeonStartPopup.h"
#include "ui/frames/UIBase.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// From the island at the dungeon's level: the side column's dungeon button
// opens the start popup with its power-up rows, a row is picked, the run
// starts, and between its first waves the skill choice stops the dungeon
// until a skill is tapped. The pictures stay in the test's working folder.
namespace {

class DungeonPopupsShot : public IslandGameTest {
 protected:
  // A tap at the pixel, as a screenshot measures it, in the next frame.
  void Tap(int x, int y) {
    std::vector<engine::ScriptedInput> steps;
    std::string error;
    const int64_t next = engine->time().frameCount + 1;
    ASSERT_TRUE(engine::ParseInputScript(R"([{"frame": )" + std::to_string(next) + R"(, "type": "tap", "x": )" +
                                             std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}]",
                                         engine->application().screenHeight, steps, error))
        << error;
    engine->input().SetScript(std::move(steps));
    Frames(3);
  }
  template <class T>
  T* Shown(const char* id) {
    UIPopupLayer* layer = UIManager::GetModule<UIControlModule>()->popupLayer.get();
    return layer->IsActive(id) ? layer->Find(id)->Instance()->GetComponent<T>() : nullptr;
  }
};

TEST_F(DungeonPopupsShot, TheStartPopupOffersPowerUpsAndTheRunStopsForASkill) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  meta.ReplacePlayerLevel(5);
  CurrencyExtensions::SetCurrency(meta, "diamond", 30);
  CurrencyExtensions::SetCurrency(meta, "dv_powerup_speed", 1);
  Frames(10);

  Tap(38, 361);  // the side column's dungeon button, under the tasks button
  Frames(40);
  DungeonStartPopup* start = Shown<DungeonStartPopup>("dungeon_start_popup");
  ASSERT_NE(start, nullptr) << "the dungeon button opened no start popup";
  ASSERT_EQ(start->powerUps.size(), 3u);
  EXPECT_DOUBLE_EQ(start->DiamondAmount(), 30);
  Screenshot("dungeon_start_popup.png");

  Tap(270, 461);  // the shield row
  Tap(270, 621);  // the speed row, owned
  Frames(20);
  EXPECT_EQ(start->SelectedPowerUps(), (std::vector<std::string>{"dv_powerup_shield", "dv_powerup_speed"}));
  EXPECT_DOUBLE_EQ(start->DiamondAmount(), 27) << "an owned power-up costs nothing";
  Screenshot("dungeon_start_selected.png");

  // The collect event's opening news may have come over it meanwhile.
  if (UIManager::GetModule<UIControlModule>()->popupLayer->IsActive("collect_event_started_popup")) {
    Tap(466, 354);
    Frames(30);
  }
  Tap(270, 739);  // enter
  GameContext& game = Contexts::sharedInstance().game();
  for (int i = 0; i < 6000 && Shown<DungeonSkillSelectPopup>("dungeon_skill_select_popup") == nullptr; ++i) Frames(1);
  DungeonSkillSelectPopup* skills = Shown<DungeonSkillSelectPopup>("dungeon_skill_select_popup");
  ASSERT_NE(skills, nullptr) << "no skill choice between the waves";
  Frames(30);
  EXPECT_EQ(engine->time().timeScale, 0);
  EXPECT_EQ(skills->Offers().size(), 3u);
  Screenshot("dungeon_skill_select.png");

  const std::string first = skills->Offers()[0].first;
  Tap(270, 395);  // the first skill
  Frames(90);
  EXPECT_EQ(engine->time().timeScale, 1);
  GameEntity* hero = game.heroEntity();
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->hasDungeonUnitSkills());
  EXPECT_TRUE(hero->dungeonUnitSkills().skillMap.contains(first)) << first;
  Screenshot("dungeon_after_skill.png");

  // The console's request: three blades circle the hero.
  AddDungeonSkillSystem::AddSkill("dv_skill_spinning_blades", 1);
  Frames(20);
  EXPECT_EQ(hero->dungeonUnitSkills().skillMap.at("dv_skill_spinning_blades"), 1);
  Screenshot("dungeon_spinning_blades.png");
}

// Each offered row of the skill choice names its skill with its level and
// takes a tap: the hero learns that row's skill, and only that one.
class DungeonSkillRowTap : public DungeonPopupsShot, public testing::WithParamInterface<int> {};

TEST_P(DungeonSkillRowTap, ATapOnARowLearnsItsSkill) {
  Contexts::sharedInstance().meta().ReplacePlayerLevel(5);
  Frames(10);
  Tap(38, 361);  // the side column's dungeon button
  Frames(40);
  ASSERT_NE(Shown<DungeonStartPopup>("dungeon_start_popup"), nullptr);
  if (UIManager::GetModule<UIControlModule>()->popupLayer->IsActive("collect_event_started_popup")) {
    Tap(466, 354);
    Frames(30);
  }
  Tap(270, 739);  // enter
  for (int i = 0; i < 6000 && Shown<DungeonSkillSelectPopup>("dungeon_skill_select_popup") == nullptr; ++i) Frames(1);
  DungeonSkillSelectPopup* skills = Shown<DungeonSkillSelectPopup>("dungeon_skill_select_popup");
  ASSERT_NE(skills, nullptr) << "no skill choice between the waves";
  Frames(30);
  engine::GameObject* list = skills->gameObject()->Find("Box/Skills");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->childCount(), skills->Offers().size());
  const auto row = static_cast<size_t>(GetParam());
  ASSERT_LT(row, list->childCount());
  engine::GameObject* cell = list->GetChild(row);
  const auto* view = cell->GetComponent<DungeonSkillViewModel>();
  ASSERT_NE(view, nullptr);
  const DungeonSkillSelectPopup::Offer offer = skills->Offers()[row];
  EXPECT_EQ(view->ID(), offer.first);
  EXPECT_FALSE(view->Name().empty());
  EXPECT_NE(view->Name(), offer.first) << "the skill's own name, not its id";
  EXPECT_EQ(cell->Find("Level")->GetComponent<ui::Text>()->text(),
            view->Name() + " - Level " + std::to_string(offer.second + 1));

  TapObject(cell);
  Frames(90);
  EXPECT_FALSE(UIManager::GetModule<UIControlModule>()->popupLayer->IsActive("dungeon_skill_select_popup"));
  GameEntity* hero = Contexts::sharedInstance().game().heroEntity();
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->hasDungeonUnitSkills());
  const auto& held = hero->dungeonUnitSkills().skillMap;
  EXPECT_EQ(held.size(), 1u);
  ASSERT_TRUE(held.contains(offer.first)) << offer.first;
  EXPECT_EQ(held.at(offer.first), offer.second);
}

INSTANTIATE_TEST_SUITE_P(EachRow, DungeonSkillRowTap, testing::Values(0, 1, 2));

}  // namespace
