/*
 * Prepares small language files and the persistence services for localization tests. SetUp writes
 * the files, points the resources at them and resets the package before setting a device locale;
 * TearDown undoes this in reverse.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/localization/LocalizationPackage.h"
#include "save/persistence/CorePersistenceService.h"
#include "save/persistence/PersistenceService.h"
#include "support/EngineFixture.h"

namespace localization_testing {

// A resource folder with English, Spanish, Italian and Portuguese texts, and
// a core persistence over the engine's preferences.
class LocalizationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto dir = dataDir() / "res" / "Localization";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Languages.json") << R"([{"name": "English", "code": "en"}, {"name": "Spanish", "code": "es"},
      {"name": "Italian", "code": "it"}, {"name": "Portuguese", "code": "pt"},
      {"name": "German", "code": "de", "enabled": false}])";
    // In this raw string \\n reaches the JSON as written, so the loaded text holds a backslash and
    // an n, not a line break.
    std::ofstream(dir / "English.json") << R"({"UI/level": "Level {0}", "UI/only_english": "Only English",
      "UI/hello": "Hello", "UI/two": "{0} of {1}\\nnext"})";
    std::ofstream(dir / "Spanish.json") << R"({"UI/level": "Nivel {0}", "UI/hello": "Hola", "UI/broken": "{2}"})";
    // The languages are unevenly filled, Portuguese not at all, so lookups can meet absent keys.
    std::ofstream(dir / "Italian.json") << R"({"UI/level": "Livello {0}"})";
    std::ofstream(dir / "Portuguese.json") << R"({})";
    engine().resources().SetRoot(dataDir() / "res");
    LocalizationPackage::Reset();
    // Matches none of the language codes above.
    LocalizationPackage::SetDeviceLocale("xx_YY.UTF-8");
    prefs = std::make_unique<PersistenceService>();
    core = std::make_unique<CorePersistenceService>(prefs.get());
  }
  void TearDown() override {
    // core was built on a raw pointer to prefs, so it goes first.
    core.reset();
    prefs.reset();
    LocalizationPackage::Reset();
    EngineTest::TearDown();
  }

  std::unique_ptr<PersistenceService> prefs;
  std::unique_ptr<CorePersistenceService> core;
};

}  // namespace localization_testing
