#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devtools/console/AutoCompleteLayoutView.h"
#include "devtools/console/ConsoleTypes.h"
#include "devtools/console/QuickAccessMenuView.h"
#include "devtools/console/VelkConsoleTrigger.h"
#include "devtools/console/VelkConsoleView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneFormat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "tests/devtools/ConsoleTestFixture.h"

namespace testing_support {

// The console with its screen side: the templates of the game's resources,
// the UI's and the console's types, and the hooks that make the trigger
// and the screen.
class ConsoleScreenTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    format = engine::SceneFormat::Install(engine());
    ui::RegisterTypes(engine::TypeRegistry::Global());
    RegisterConsoleTypes(engine::TypeRegistry::Global());
  }

  // The console set up with the game's table (and more), its screen open.
  VelkConsoleView& OpenScreen(const VelkConsole::RegisterAll& more = {}) {
    InitializeWith(more);
    VelkConsole::Instance().Toggle();
    engine::GameObject* screen = engine().Find("VelkConsole");
    EXPECT_NE(screen, nullptr);
    return *screen->GetComponent<VelkConsoleView>();
  }
  VelkConsoleTrigger* Trigger() {
    engine::GameObject* made = engine().Find("VelkConsoleTrigger");
    return made ? made->GetComponent<VelkConsoleTrigger>() : nullptr;
  }

  void Type(const std::string& text) {
    engine().input().QueueText(text);
    RunFrames(1);
  }
  void Press(engine::KeyCode key) {
    engine().input().QueueKey(key);
    RunFrames(1);
  }

  static std::vector<std::string> Labels(const AutoCompleteLayoutView& list) {
    std::vector<std::string> labels;
    for (const auto& entry : list.currentList()) labels.push_back(entry->contentText->text());
    return labels;
  }
  static bool Shown(const AutoCompleteLayoutView& list) { return list.gameObject()->activeSelf(); }
  engine::GameObject* Selected() { return ui::UiSystem::Of(engine()).selected(); }

  std::shared_ptr<engine::SceneFormat> format;
};

}  // namespace testing_support
