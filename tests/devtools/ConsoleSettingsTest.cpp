/*
 * Checks how the console settings are read from their JSON asset and which values stand in for
 * missing or bad fields. UseConsoleSettings writes the asset and drops the settings instance, and
 * the next call to Instance reads it again. A bad field or list entry does not stop the reading:
 * it is replaced or skipped, and a line in the engine log names the field.
 */
#include <string>

#include "ConsoleTestFixture.h"

namespace {

using testing_support::ConsoleTest;

TEST_F(ConsoleTest, SettingsHaveTheirDefaultsWithoutTheAsset) {
  UseConsoleSettings("not an object");
  // The first pass reads text that is not JSON, the second finds no file. Both must give the same
  // defaults.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    const VelkConsoleSettings& settings = VelkConsoleSettings::Instance();
    EXPECT_EQ(settings.Position(), TriggerPosition::TopRight);
    EXPECT_EQ(settings.ToggleKey(), "Tab");
    EXPECT_EQ(settings.EngineLogTypes(), 1);
    EXPECT_TRUE(settings.CommandAliases().empty());
    // And the same when the game ships no asset at all.
    std::filesystem::remove(dataDir() / "resources" / "VelkConsoleSettings.json");
    // Drops the instance after the file is gone, so the second pass has to read again.
    VelkConsoleSettings::ResetInstance();
  }
}

TEST_F(ConsoleTest, SettingsReadTheAssetsFields) {
  UseConsoleSettings(R"({"trigger_position": "BottomLeft", "toggle_key": "F1", "engine_log_types": 6,
    "command_aliases": [{"name": "List", "command": "cmdlist"}, 3,
                        {"name": "Tools", "command": "clear", "alias_command": "c", "category": "Tools"}]})");
  VelkConsoleSettings& settings = VelkConsoleSettings::Instance();
  EXPECT_EQ(settings.Position(), TriggerPosition::BottomLeft);
  EXPECT_EQ(settings.ToggleKey(), "F1");
  EXPECT_EQ(settings.EngineLogTypes(), 6);
  // Of the three entries the bare number 3 is skipped, and the good ones around it keep their
  // order.
  ASSERT_EQ(settings.CommandAliases().size(), 2u);
  // Missing fields are filled in: the category becomes Default and the alias command stays empty.
  EXPECT_EQ(settings.CommandAliases()[0].category, "Default");
  EXPECT_EQ(settings.CommandAliases()[0].aliasCommand, "");
  EXPECT_EQ(settings.CommandAliases()[1].aliasCommand, "c");
  EXPECT_EQ(settings.CommandAliases()[1].category, "Tools");
  EXPECT_TRUE(log.Contains("command_aliases"));

  UseConsoleSettings(R"({"trigger_position": 4})");
  // The position may also be given as a number; 4 is BottomLeft. The instance is fetched anew
  // because UseConsoleSettings reset the one behind the reference above.
  EXPECT_EQ(VelkConsoleSettings::Instance().Position(), TriggerPosition::BottomLeft);
  UseConsoleSettings(R"({"trigger_position": "Middle"})");
  // An unknown name falls back to the default position and is logged.
  EXPECT_EQ(VelkConsoleSettings::Instance().Position(), TriggerPosition::TopRight);
  EXPECT_TRUE(log.Contains("trigger_position"));
}

}  // namespace
