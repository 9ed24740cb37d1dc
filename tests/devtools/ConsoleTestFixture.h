#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsole.h"
#include "devtools/console/VelkConsoleSettings.h"
#include "support/EngineFixture.h"

namespace testing_support {

// A headless engine, a console with nothing registered, its log emptied and
// the console settings read afresh.
class ConsoleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetConsole();
  }
  void TearDown() override {
    ResetConsole();
    EngineTest::TearDown();
  }
  static void ResetConsole() {
    VelkConsole::Destroy();
    VelkConsole::Hooks() = {};
    VelkConsoleSettings::ResetInstance();
    // From the defaults, without the aliases the game ships.
    VelkConsoleSettings::Instance().commandAliases.clear();
    VelkConsoleLogger::Clear();
  }

  // The console settings from this text, as the game's resources would hold them.
  void UseConsoleSettings(const std::string& json) {
    const std::filesystem::path dir = dataDir() / "resources";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "VelkConsoleSettings.json") << json;
    engine().resources().SetRoot(dir);
    VelkConsoleSettings::ResetInstance();
  }

  // The console's own rows of the table and the snapshot tool's, without the
  // game's, then whatever the test adds.
  static void InitializeWith(const VelkConsole::RegisterAll& more = {}) {
    VelkConsole::Instance().Initialize([&](VelkConsoleBuilder& builder) {
      ConsoleCommandTable::RegisterConsoleBuiltins(builder);
      ConsoleCommandTable::RegisterConsoleLog(builder);
      ConsoleCommandTable::RegisterSnapshot(builder);
      if (more) more(builder);
    });
  }

  // The console's text written since the log was last emptied, line by line.
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::istringstream text(VelkConsole::Logger().Content());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
  static std::vector<std::string> Run(const std::string& line) {
    VelkConsoleLogger::Clear();
    VelkConsole::Instance().Execute(line);
    return Lines();
  }
};

}  // namespace testing_support
