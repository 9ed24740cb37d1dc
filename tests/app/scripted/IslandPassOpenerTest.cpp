/*
 * Wraps the console's toggle hook to note, at each toggle, whether the pass popup is already
 * showing, then opens the pass twice in one game. The first call must bring up both the console
 * and the pass; the second must take the console away and leave the pass open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scripted/IslandGameFixture.h"
#include "devtools/console/ConsoleTypes.h"
#include "devtools/console/VelkConsole.h"
#include "framework/services/GameServices.h"
#include "game/tasks/tutorial/TutorialService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/shop/FundPopups.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// The island pass's developer opener, in the game started headless: it
// toggles the developer console first, then opens the pass.
namespace {

class IslandPassOpener : public IslandGameTest {
 protected:
  // The test's toggle hook refers to locals of the test body, which has ended by now, so the hooks
  // are emptied before the game is stopped.
  void TearDown() override {
    VelkConsole::Destroy();
    VelkConsole::Hooks() = {};
    IslandGameTest::TearDown();
  }
  bool PassShown() {
    auto* control = UIManager::GetModule<UIControlModule>();
    return control != nullptr && control->popupLayer->IsActive("island_pass_popup");
  }
};

TEST_F(IslandPassOpener, ShowsTheConsoleThenThePassAndASecondCallHidesTheConsole) {
  GameServices::Tutorial()->SetEnabled(false);
  Frames(30);
  RegisterConsoleTypes(engine::TypeRegistry::Global());
  std::vector<std::string> order;
  // A copy of the hook already installed, so the wrapper can still do the real toggle after noting
  // the order.
  const auto toggle = VelkConsole::Hooks().toggle;
  VelkConsole::Hooks().toggle = [&](VelkConsole& console) {
    order.push_back(PassShown() ? "console after the pass" : "console");
    toggle(console);
  };

  IslandPassPopup::Open();
  Frames(40);
  ASSERT_NE(engine->Find("VelkConsole"), nullptr) << "the console is shown";
  EXPECT_TRUE(PassShown());
  // Compared before the second call, which starts with the pass already open.
  EXPECT_EQ(order, std::vector<std::string>{"console"}) << "toggled before the pass opens";

  IslandPassPopup::Open();
  Frames(40);
  EXPECT_EQ(engine->Find("VelkConsole"), nullptr) << "the second call hides it";
  EXPECT_TRUE(PassShown());
}

}  // namespace
