/*
 * Builds the trial world's goals and panels from the shipped world data and checks them both as
 * view models and as pixels. Goal runs each configured script on a new entity, the warehouse then
 * receives materials, and the panel base named by the same configuration is loaded over that
 * state. The view models found under the progression panel must show the resulting progress, and a
 * screenshot must contain the gold text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ecs/Contexts.h"
#include "framework/script/AbstractVelkScriptFunction.h"
#include "framework/script/FunctionData.h"
#include "framework/script/VelkScript.h"
#include "framework/utils/Json.h"
#include "game/island/warehouse/WarehouseExtensions.h"
#include "game/world/level/CollectMaterialWorldGoalViewModel.h"
#include "game/world/level/TimedWorldGoalViewModel.h"
#include "game/world/level/WorldGoalScriptFunctions.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEntity.h"
#include "generated/game/island/warehouse/warehouse.ecs.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageCodec.h"
#include "screens/ScreensFixture.h"
#include "ui/panels/UIBasePanels.h"
#include "ui/panels/UIPanelLayer.h"

namespace {

// The trial world's HUD as its entry shows it: the panels of its shipped
// panel base over the goals its configuration makes.
class WorldGoalPanelTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    contexts.Reset();
    // The goal scripts name these functions, so both are registered before Goal parses one.
    VelkScript::AddFunction<TimedWorldGoalVSF>("TimedWorldGoal");
    VelkScript::AddFunction<CollectMaterialWorldGoalVSF>("CollectMaterialWorldGoal");
  }
  void TearDown() override {
    contexts.Reset();
    ScreensTest::TearDown();
  }
  void Goal(const std::string& script, int index) {
    GameEntity* goal = contexts.game().CreateEntity();
    goal->AddWorldGoal(index);
    FunctionData data;
    // The script finds the goal it has to fill in under the argument "entity".
    data.args.Set("entity", ScriptValue(static_cast<entities::Entity*>(goal)));
    VelkScript::ParseFunction(script)->Execute(&data);
  }

  Contexts& contexts = Contexts::sharedInstance();
};

TEST_F(WorldGoalPanelTest, TheDiamondMineWorldShowsItsGoalsAndItsPanelOnTheHud) {
  const std::optional<std::string> worlds = engine().resources().LoadText("Data/World");
  ASSERT_TRUE(worlds);
  const Json trial = Json::parse(*worlds)["dv_world_trial"]["WorldConfig"];
  contexts.game().SetWorld("dv_world_trial");
  // The warehouse starts empty and must exist before materials are added to it.
  contexts.meta().SetWarehouse({});
  int index = 0;
  // Goals are numbered in the order of the configuration, from 0.
  for (const Json& goal : trial["goals"]) Goal(goal["goalFuncScript"].get<std::string>(), index++);
  WarehouseExtensions::AddToWarehouse(contexts.meta(), "pa_raspberry", 6);
  WarehouseExtensions::AddToWarehouse(contexts.meta(), "pa_cabbage", 3);

  std::string error;
  const std::shared_ptr<UIBasePanels> panels = UIBasePanels::Load(trial["uiPanelBase"].get<std::string>(), error);
  ASSERT_NE(panels, nullptr) << error;
  panels->LoadBasePanels(true);
  Settle();

  UIBase* panel = control->panelLayer->Find("world_progression_panel");
  ASSERT_NE(panel, nullptr);
  engine::GameObject* hud = panel->gameObject();
  EXPECT_TRUE(hud->activeInHierarchy());
  UIBase* mine = control->panelLayer->Find("diamond_mine_panel");
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->gameObject()->activeInHierarchy()) << "the diamond mine's own panel beside its goals";
  auto* material = hud->GetComponentInChildren<CollectMaterialWorldGoalViewModel>();
  auto* time = hud->GetComponentInChildren<TimedWorldGoalViewModel>();
  ASSERT_NE(material, nullptr);
  ASSERT_NE(time, nullptr);
  // Both materials count towards the one goal: 6 + 3 = 9 of 30, shown as 30%.
  EXPECT_EQ(material->CurrentAmount(), 9);
  EXPECT_EQ(material->RequiredAmount(), 30);
  EXPECT_EQ(material->Percentage(), "30%");
  // No time has been played in this world yet, so the timed goal stands at zero.
  EXPECT_EQ(time->TimeNormalized(), 0);

  const auto dir = testing_support::MakeTempDir("world-goal-hud");
  const auto file = dir / "goals.png";
  ASSERT_TRUE(engine().SaveScreenshot(file, error)) << error;
  engine::RgbaImage image;
  ASSERT_TRUE(engine::DecodeImageFile(file.string(), image, error)) << error;
  // The widget's gold percentage under the orders strip, at the screen's middle.
  bool gold = false;
  // Searches the upper third of the picture, in a strip 130 pixels wide to the right of the
  // middle, and stops at the first match.
  for (int y = 0; y < image.height / 3 && !gold; ++y)
    for (int x = image.width / 2; x < image.width / 2 + 130 && !gold; ++x) {
      // Four bytes a pixel, row by row: in a picture 100 wide, x 60 of row 2 is pixel 260 and
      // starts at byte 1040.
      const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4];
      // Strong red, green from 185 to 231 and little blue: 255, 200, 50 passes, while white fails
      // on its green.
      gold = p[0] > 0xe0 && p[1] > 0xb8 && p[1] < 0xe8 && p[2] < 0x70;
    }
  EXPECT_TRUE(gold) << file;
  std::filesystem::remove_all(dir);
}

}  // namespace
