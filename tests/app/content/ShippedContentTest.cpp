/*
 * Cross-checks the names that the shipped JSON, the source text and the localization use for each
 * other. InCode gathers regex captures from the sources, while EachJson and EachString walk the
 * resource files; each test collects names this way and then looks up every one. Flight targets
 * are looked up in the loaded UI, template paths on disk, and terms in the English texts. Since a
 * scan that finds nothing would pass, each test also demands a few known names or a minimum count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ecs/Contexts.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "screens/SceneTypes.h"
#include "support/EngineFixture.h"
#include "ui/flying/FlyingObjectModule.h"
#include "ui/system/UIManager.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What the shipped resources and the code name of each other: flight
// targets, template paths and English texts. The sources are read as text,
// so a new name in code is checked the day it is written.
class ShippedContentTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    resources = engine().resources().root();
    sources = resources.parent_path();
  }
  void TearDown() override {
    SceneObjectPool::Instance().Reset();
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }

  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string, which has no matches for a pattern and makes json::parse throw.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Every JSON file under `folder` of the resources, with its path.
  void EachJson(const std::string& folder, const std::function<void(const fs::path&, const json&)>& visit) const {
    // A missing folder throws here, so a renamed one fails the test instead of passing with
    // nothing visited.
    for (const auto& entry : fs::recursive_directory_iterator(resources / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      // The parsed value lives only for the duration of the visit, so a visitor must copy whatever
      // it wants to keep.
      visit(entry.path(), json::parse(Read(entry.path())));
    }
  }
  // Every string under `key` anywhere in the value, with the key it sat under.
  static void EachString(const json& value, const std::function<void(const std::string&, const std::string&)>& visit,
                         const std::string& key = "") {
    // An object gives its members their own keys, while an array passes on the key it sits under:
    // {"a": ["x", {"b": "y"}]} visits x under a and y under b. Numbers, booleans and nulls are
    // passed over.
    if (value.is_object()) {
      for (const auto& [k, v] : value.items()) EachString(v, visit, k);
    } else if (value.is_array()) {
      for (const json& v : value) EachString(v, visit, key);
    } else if (value.is_string()) {
      visit(key, value.get<std::string>());
    }
  }
  // The first capture of `pattern` in every source file of the game's code.
  std::set<std::string> InCode(const std::regex& pattern) const {
    // The pattern needs a capture group, as only group 1 is kept; the set merges names used in
    // several places.
    std::set<std::string> found;
    for (const char* folder : {"app", "framework", "game", "ui", "screens", "services", "devtools"})
      for (const auto& entry : fs::recursive_directory_iterator(sources / folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = Read(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
          found.insert((*it)[1].str());
      }
    return found;
  }
  // Case-sensitive whatever the file system: each part of the path must be
  // listed in its folder under exactly that name.
  bool ExactFile(const std::string& relative) const {
    // Walks down from the resource root one part at a time. For "Templates/Prefabs/Gold.json" it
    // looks for Templates in the root, Prefabs in Templates, then Gold.json in Prefabs, and gives
    // up at the first part not listed.
    fs::path at = resources;
    for (const fs::path& part : fs::path(relative)) {
      bool listed = false;
      // Iterating over something that is not a folder would throw; with this check, a path that
      // runs through a file simply counts as not found.
      if (fs::is_directory(at))
        for (const auto& entry : fs::directory_iterator(at)) listed = listed || entry.path().filename() == part;
      if (!listed) return false;
      at /= part;
    }
    return fs::is_regular_file(at);
  }

  fs::path resources;
  fs::path sources;
};

TEST_F(ShippedContentTest, EveryFlightTargetIsRegisteredByTheShippedUI) {
  // Matches assignments only: in a comparison the second equals sign stands where the opening
  // quote is expected. Start points are collected along with targets, as both must be registered.
  std::set<std::string> ids = InCode(std::regex(R"re(\b(?:targetId|startId)\s*=\s*"([^"]+)")re"));
  EachJson("Data", [&](const fs::path&, const json& data) {
    EachString(data, [&](const std::string& key, const std::string& text) {
      if (key == "floatingImageTarget" && !text.empty()) ids.insert(text);
    });
  });
  EachJson("Templates", [&](const fs::path&, const json& data) {
    EachString(data, [&](const std::string& key, const std::string& text) {
      if (key == "flyingObjectTarget" && !text.empty()) ids.insert(text);
    });
  });
  // Names the scan is known to find; if one is missing, the patterns or keys above may no longer
  // fit the code or the data.
  for (const char* id : {"Warehouse", "UpgradePlant", "Gear", "HUD/star", "HUD/golden_key", "HUD/token_piece_seed",
                         "AddScore", "CurrentScore"})
    EXPECT_TRUE(ids.contains(id)) << id << " is no longer flown to; the scan may have missed it";

  // The scene files must be installed before the UI scene is loaded, and the module is asked for
  // its targets only after that load.
  SceneObjectPool::Instance().Reset();
  InstallSceneFiles(engine());
  ASSERT_NE(engine().scenes().Load("UI"), nullptr);
  auto* module = UIManager::GetModule<FlyingObjectModule>();
  ASSERT_NE(module, nullptr);
  for (const std::string& id : ids) EXPECT_TRUE(module->HasTarget(id)) << "no shipped template registers " << id;
}

TEST_F(ShippedContentTest, EveryTemplatePathOfTheConfigurationResolvesWithItsCase) {
  // Endings are compared case-sensitively, and "Prefabs" needs its own entry because it does not
  // end in "Prefab". Strings in an array are judged by the key of the array.
  auto namesTemplate = [](const std::string& key) {
    for (const char* end : {"Prefab", "prefab", "Prefabs", "Asset", "Vfx", "vfx"})
      if (key.ends_with(end)) return true;
    return key == "contextUi";
  };
  size_t checked = 0;
  EachJson("Data", [&](const fs::path& file, const json& data) {
    // A data file maps an id to its components and each component to its fields; entries that are
    // not objects have no components to look at.
    for (const auto& [id, components] : data.items()) {
      if (!components.is_object()) continue;
      for (const auto& [component, fields] : components.items())
        EachString(fields, [&](const std::string& key, const std::string& text) {
          const bool path = namesTemplate(key) || (component == "Prefab" && key == "path");
          if (!path || text.empty() || text.starts_with("#")) return;
          // Both spellings lead to one file: "Prefabs/Collectables/Gold" and
          // "Templates/Prefabs/Collectables/Gold" each become
          // "Templates/Prefabs/Collectables/Gold.json".
          const std::string relative = (text.starts_with("Templates/") ? text : "Templates/" + text) + ".json";
          ++checked;
          EXPECT_TRUE(ExactFile(relative))
              << file.filename().string() << ": " << id << "." << component << "." << key << " names " << text;
        });
    }
  });
  EXPECT_GT(checked, 40u);
}

TEST_F(ShippedContentTest, EveryTermTheCodeAndTheTemplatesNameHasEnglish) {
  // The whole term is one top-level key of this object, slashes included; it is not a path through
  // nested objects.
  const json english = json::parse(Read(resources / "Localization" / "English.json"));
  // Terms read "UI/<lower case>/..."; template paths under UI start upper case.
  std::set<std::string> terms = InCode(std::regex(R"re("(UI/[a-z][a-z0-9_]*/[A-Za-z0-9_/]+)")re"));
  for (const char* folder : {"Templates", "Scenes", "PanelBases"})
    EachJson(folder, [&](const fs::path&, const json& data) {
      EachString(data, [&](const std::string& key, const std::string& text) {
        if (key == "term" && !text.empty()) terms.insert(text);
      });
    });
  for (const char* term : {"UI/general/not_enough_x", "UI/worker_info/new_worker", "UI/reward/tap_to_open"})
    EXPECT_TRUE(terms.contains(term)) << term << " is no longer named; the scan may have missed it";
  // EXPECT lets the loop go on, so one run lists every term without a text.
  for (const std::string& term : terms) EXPECT_TRUE(english.contains(term)) << term;
}

}  // namespace
