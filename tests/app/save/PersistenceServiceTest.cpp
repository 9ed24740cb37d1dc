/*
 * Checks that PersistenceService keeps values as JSON text in the engine fixture's player
 * preferences, reads them back by the type of the default passed to Get, and removes them by key
 * or all at once. The last argument of Set decides whether the preferences file is written at
 * once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "save/persistence/PersistenceService.h"
#include "support/EngineFixture.h"

namespace {

class PersistenceServiceTest : public testing_support::EngineTest {};

TEST_F(PersistenceServiceTest, KeepsEachValueAsJsonTextInThePlayerPreferences) {
  PersistenceService p;
  p.Set("count", 3, false);
  p.Set("name", "ada", false);
  p.Set("list", std::vector<int>{1, 2}, false);
  EXPECT_EQ(engine().prefs().GetString("count"), "3");
  EXPECT_EQ(engine().prefs().GetString("name"), "\"ada\"");
  EXPECT_EQ(p.Get("count", 0), 3);
  EXPECT_EQ(p.Get("name", std::string()), "ada");
  EXPECT_EQ(p.Get("list", std::vector<int>{}), (std::vector<int>{1, 2}));
  EXPECT_EQ(p.Get("missing", 9), 9);
  EXPECT_FALSE(p.Has("missing"));
  // The default 0 covers a missing key only; a stored string read as an int throws.
  EXPECT_THROW(p.Get("name", 0), PersistenceReadError);
}

TEST_F(PersistenceServiceTest, OnlyAFlushingSetSavesThePreferencesFile) {
  PersistenceService p;
  const auto file = engine().prefs().file();
  p.Set("quiet", 1, false);
  EXPECT_FALSE(std::filesystem::exists(file));
  p.Set("loud", 2, true);
  std::ifstream in(file);
  // Reading the whole file shows that a flush writes the earlier quiet key along with the loud
  // one.
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("quiet"), std::string::npos);
  EXPECT_NE(text.find("loud"), std::string::npos);
}

TEST_F(PersistenceServiceTest, RemoveDeletesOneKeyAndRemoveAllEveryKey) {
  PersistenceService p;
  p.Set("a", 1, false);
  p.Set("b", 2, false);
  p.Remove("a");
  EXPECT_FALSE(p.Has("a"));
  EXPECT_TRUE(p.Has("b"));
  p.RemoveAll();
  EXPECT_FALSE(p.Has("b"));
}

}  // namespace
