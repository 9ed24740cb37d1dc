#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/console/ConsoleCommandTable.h"
#include "app/scripted/IslandGameFixture.h"
#include "devtools/console/VelkConsole.h"
#include "devtools/console/VelkConsoleSettings.h"
#include "support/EngineFixture.h"

// The game started headless on the main island, with the developer console
// set up from the game's table and its text emptied.
class ConsoleGameTest : public IslandGameTest {
 protected:
  void SetUp() override {
    IslandGameTest::SetUp();
    ResetConsole();
    VelkConsole::Instance().Initialize(&ConsoleCommandTable::RegisterAll);
    VelkConsoleLogger::Clear();
  }
  void TearDown() override {
    ResetConsole();
    IslandGameTest::TearDown();
  }
  void PrepareData(const std::filesystem::path& dataDir) override {
    std::ofstream(dataDir / "prefs.json") << R"({"tutorial_disabled": 1})";
  }
  static void ResetConsole() {
    VelkConsole::Destroy();
    VelkConsole::Hooks() = {};
    VelkConsoleSettings::ResetInstance();
    VelkConsoleLogger::Clear();
  }

  static VelkConsole& Console() { return VelkConsole::Instance(); }
  // The commands that the console's settings add after the table.
  static bool IsAlias(const std::string& id) {
    for (const CommandAlias& alias : VelkConsoleSettings::Instance().CommandAliases())
      if (alias.aliasCommand == id) return true;
    return false;
  }
  // The console's text since it was last emptied, line by line.
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::istringstream text(VelkConsole::Logger().Content());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
  // Types the line, lets the game react for a few frames, and gives what
  // the console wrote.
  std::vector<std::string> Type(const std::string& line, int frames = 3) {
    VelkConsoleLogger::Clear();
    Console().Execute(line);
    Frames(frames);
    return Lines();
  }

  testing_support::LogCapture log;
};
