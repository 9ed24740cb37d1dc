/*
 * Checks the Constants helpers against worked values: drag thresholds, numeric app versions, slot
 * levels, the A/B-test catalogue, sea offsets, game-server settings and the calls that switch a
 * player to a test variant. Pure functions run over tables of cases, while those that read the
 * screen, the application or the settings run on an engine fixture after the test has set the
 * state to be read. Server settings come from a resource folder the test writes and from
 * environment variables, which ScopedEnv restores. The last group starts both service roots and
 * reads the outcome back from the save stores and the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ServicesTestFixture.h"
#include "app/Constants.h"
#include "core/stats/StatAttribute.h"
#include "ecs/Contexts.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "generated/MetaContext.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/localization/LocalizationPackage.h"
#include "save/SaveService.h"
#include "save/persistence/ICorePersistenceService.h"

namespace {

using testing_support::EngineTest;
using testing_support::ServicesTest;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // A null `value` removes the variable for the scope, which is different from setting it to an
  // empty string. The old value is copied before the change, because the pointer from getenv may
  // not survive a later setenv or unsetenv.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Nested scopes on the same variable unwind correctly because locals are destroyed in reverse
  // order: the inner one puts back what the outer one had set.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly after someone else had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers here pass string
  // literals.
  const char* name_;
  // Empty when the variable did not exist, so the destructor removes it instead of leaving an
  // empty value behind.
  std::optional<std::string> old_;
};

using ConstantsInput = EngineTest;

TEST_F(ConstantsInput, DragThresholdFollowsScreenDensity) {
  struct Case {
    float dpi;
    float expected;
  };
  const std::vector<Case> cases = {
      {160, 1024},    // 32 px
      {0, 1024},      // unknown density: 32 px
      {170, 1156},    // 34 px
      {180, 1296},    // 36 px
      {162.5, 1024},  // 32.5 rounds to even
      {157.5, 1024},  // 31.5 rounds to even
      {167.5, 1156},  // 33.5 rounds to even
      {163, 1089},    // 32.6 rounds up
      {100, 400},    {480, 9216},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    // The overload without an argument reads this field, so it has to be set before the call; both
    // overloads must then agree.
    engine().application().screenDpi = c.dpi;
    EXPECT_EQ(Constants::Input::DRAG_THRESHOLD_SQR(), c.expected);
    EXPECT_EQ(Constants::Input::DragThresholdSqr(c.dpi), c.expected);
  }
}

// Zero is not in this list because it means an unknown density and falls back to 160. The value
// 1e9 is finite, but at one pixel per 5 dpi its square would be 4e16, far beyond a 32-bit integer.
TEST(ConstantsInputDensity, UnusableDensitiesAreRejected) {
  for (float dpi : {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 1e9f}) {
    SCOPED_TRACE(dpi);
    EXPECT_THROW(Constants::Input::DragThresholdSqr(dpi), std::invalid_argument);
  }
}

TEST_F(ConstantsInput, ScreenDpiDefaultsTo160WhenUnknown) {
  engine().application().screenDpi = 0;
  EXPECT_EQ(Constants::Input::GetScreenDpi(), 160.0f);
  engine().application().screenDpi = 326;
  EXPECT_EQ(Constants::Input::GetScreenDpi(), 326.0f);
}

// The number is major * 100000000 + minor * 10000 + build, so 21.47.4 becomes 2100000000 + 470000
// + 4. Major 22 gives 2200000000, which is past the 32-bit limit and comes out 4294967296 lower,
// as a negative number. Code that compares versions by this number therefore sees 22.0.0 as older
// than 21.47.4.
TEST(ConstantsApp, NumericAppVersion) {
  struct Case {
    const char* version;
    int64_t expected;
  };
  const std::vector<Case> cases = {
      {"1.2", 100019999},  // a two-part version counts its build as -1
      {"0.0", -1},
      {"1.2.3", 100020003},
      {"1.2.3.4", 100020003},  // the revision does not count
      {"0.1.0", 10000},
      {"21.47.4", 2100470004},
      {"22.0.0", -2094967296},  // wraps as 32-bit signed arithmetic does
      {"2147483647.0.0", -100000000},
      {"1.2147483647.0", 99990000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(Constants::App::GetNumericAppVersion(c.version), c.expected);
  }
}

// Covers too few and too many parts, empty parts, signs, letters, spaces and a part too large for
// 32 bits. A part of 2147483647 is still accepted, as the test above shows, so the limit applies
// to each part and not to the combined number.
TEST(ConstantsApp, MalformedAppVersionsNameTheText) {
  for (const char* version : {"", "1", "1.2.3.4.5", "a.b", "1..2", "-1.2", "1.2a", "1.2.", " 1.2", "1.99999999999"}) {
    SCOPED_TRACE(version);
    try {
      Constants::App::GetNumericAppVersion(version);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      // The text is looked for with its quotes, so even the empty version has something to match:
      // App version "".
      EXPECT_NE(std::string(e.what()).find("App version \"" + std::string(version) + "\""), std::string::npos)
          << e.what();
    }
  }
}

TEST_F(ConstantsInput, NumericAppVersionOfTheRunningApplication) {
  engine().application().version = "3.4.5";
  EXPECT_EQ(Constants::App::GetNumericAppVersion(), 300040005);
}

// Level 0 is the answer for an unknown type or a slot outside the table, not an error. The levels
// do not simply rise with the slot: slot 0 opens at 9, but slot 1 already at 6.
TEST(ConstantsItem, SlotUnlockLevels) {
  struct Case {
    const char* type;
    int32_t slot;
    int32_t level;
  };
  const std::vector<Case> cases =
      {
          {"Pet", 0, 9},  {"Pet", 1, 6},  {"Pet", 2, 9},  {"Pet", 3, 18},  {"Pet", 5, 18},
          {"Pet", 6, 24}, {"Pet", 8, 24}, {"Pet", 9, 28}, {"Pet", 11, 28}, {"Pet", 12, 0},
          {"Pet", -1, 0}, {"Hat", 0, 0},  {"pet", 0, 0},  // item types match exactly
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " slot " + std::to_string(c.slot));
    EXPECT_EQ(Constants::Item::GetSlotUnlockLevel(c.type, c.slot), c.level);
  }
  EXPECT_EQ(Constants::Item::ITEM_SLOT_UNLOCK_LEVELS().size(), 1u);
  // Twelve entries make slot 11 the last valid one, which is why slot 12 gives 0 in the cases
  // above.
  EXPECT_EQ(Constants::Item::ITEM_SLOT_UNLOCK_LEVELS().at("Pet").size(), 12u);
}

TEST(ConstantsCatalogue, SevenTestsWithTheirVariantsInOrder) {
  struct Expected {
    std::string test;
    std::vector<std::pair<std::string, std::string>> variants;  // key, data variant key or ""
  };
  const std::vector<Expected> expected = {
      {"dv-order-test-2", {{"dv-ot2-ct", ""}, {"dv-ot2-hard-blocker", "hard-blocker"}, {"dv-ot2-totems", "totems"}}},
      {"dv-ad-test", {{"dv-at-ct", ""}, {"dv-at-second-day", "interstitial-test"}}},
      {"dv-new-crm-test", {{"dv-new-crm-test-ct", ""}, {"dv-new-crm-test-variant", "new-crm-test-variant"}}},
      {"dv-first-time-dispenser-test", {{"dv-ftd-ct", ""}, {"dv-ftd-pet-mount", ""}, {"dv-ftd-growth", ""}}},
      {"dv-event-test", {{"dv-et-ct", ""}, {"dv-et-dungeon", "event-dungeon"}}},
      {"dv-order-plant-test", {{"dv-opt-ct", ""}, {"dv-opt-more-plants", "more-plants"}}},
      {"dv-boosted-spawn-popup-test", {{"dv-bspt-ct", ""}, {"dv-bspt-variant", ""}}},
  };
  const auto& catalogue = Constants::CRM_TESTS();
  // Sizes are asserted rather than expected, here and for the variants, because the loops index
  // the catalogue by the expected table and would run past the end of a shorter one.
  ASSERT_EQ(catalogue.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].test);
    EXPECT_EQ(catalogue[i].key, expected[i].test);
    ASSERT_EQ(catalogue[i].variants.size(), expected[i].variants.size());
    for (size_t k = 0; k < expected[i].variants.size(); ++k) {
      const auto& [key, dataKey] = expected[i].variants[k];
      EXPECT_EQ(catalogue[i].variants[k].Key, key);
      // A variant without a data key must carry an empty object, not a null value.
      const Json data = dataKey.empty() ? Json::object() : Json{{"variant-key", dataKey}};
      EXPECT_EQ(catalogue[i].variants[k].Data, data) << key;
    }
  }
}

// The typed text may match anywhere in a variant key, as "-ct" does at the end, and the results
// keep the order of the catalogue. Empty text matches every variant: 3 + 2 + 2 + 3 + 2 + 2 + 2 =
// 16, so adding a variant to the catalogue changes this count too.
TEST(ConstantsCatalogue, VariantKeyAutoComplete) {
  using Keys = std::vector<std::string>;
  EXPECT_EQ(Constants::VariantKeyAutoComplete("dv-ot2"), (Keys{"dv-ot2-ct", "dv-ot2-hard-blocker", "dv-ot2-totems"}));
  EXPECT_EQ(Constants::VariantKeyAutoComplete("-ct"),
            (Keys{"dv-ot2-ct", "dv-at-ct", "dv-new-crm-test-ct", "dv-ftd-ct", "dv-et-ct", "dv-opt-ct", "dv-bspt-ct"}));
  EXPECT_EQ(Constants::VariantKeyAutoComplete("").size(), 16u);
  EXPECT_EQ(Constants::VariantKeyAutoComplete("DV-OT2"), Keys{});           // case-sensitive
  EXPECT_EQ(Constants::VariantKeyAutoComplete("dv-order-test-2"), Keys{});  // test keys are not variants
}

// Only the stat's name is lower-cased; the "ItemEffects/name/" prefix keeps its capitals, and
// digits and underscores pass through.
TEST(ConstantsLocalization, StatNameTermIsLowerCased) {
  EXPECT_EQ(Constants::Localization::GetStatNameTerm(StatAttribute{"HARVEST_RADIUS"}),
            "ItemEffects/name/harvest_radius");
  EXPECT_EQ(Constants::Localization::GetStatNameTerm(StatAttribute{"Speed2"}), "ItemEffects/name/speed2");
}

TEST(ConstantsLevel, BuiltValuesAndChoices) {
  const auto& multipliers = Constants::Level::ATTRIBUTE_DISPLAY_MUL();
  // Together with the five lookups below, the size proves that no other stat has a multiplier.
  EXPECT_EQ(multipliers.size(), 5u);
  for (const char* stat : {"SPEED", "COLLECT_RADIUS", "HARVEST_RADIUS", "EXTRA_DROP_CHANCE", "ATTACK_SPEED"})
    EXPECT_EQ(multipliers.at(StatAttribute{stat}), 100.0f) << stat;

  EXPECT_EQ(Constants::Level::GetSeaNearbyRadius(), 0.8f);
  EXPECT_EQ(Constants::Level::GetSeaOffset(false), (engine::Vec2{4, 4}));
  EXPECT_EQ(Constants::Level::GetSeaOffset(true), (engine::Vec2{6, 6}));
  EXPECT_EQ(Constants::Level::SEA_DIAMOND_CHEST[1], (engine::Vec2{0.55f, -1.1f}));

  const std::map<std::string, std::string> boosters = {{"booster_pregame_rocket", "rocket_powerup"},
                                                       {"booster_pregame_bomb", "bomb_powerup"},
                                                       {"booster_pregame_magnet", "magnet_powerup"}};
  EXPECT_EQ(Constants::Booster::PreGameBoosters(), boosters);
  EXPECT_EQ(Constants::Analytics::LEVEL_COMPLETED_EVENT_LIST.front(), 2);
  EXPECT_EQ(Constants::Analytics::LEVEL_COMPLETED_EVENT_LIST.back(), 1000);
}

// Having the premium-sea component is what counts, not its contents: all zeros still select the
// premium offset. This is a plain test without a fixture, so it resets the shared contexts itself,
// at the start for a known state and at the end so that later tests do not inherit the premium
// sea.
TEST(ConstantsLevel, SeaOffsetFollowsPremiumSeaOwnership) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  Contexts::sharedInstance().Reset();
  EXPECT_EQ(Constants::Level::GetSeaOffset(), Constants::Level::SEA_OFFSET);
  meta.SetPremiumSea(0.0, 0, DateTime{});
  EXPECT_EQ(Constants::Level::GetSeaOffset(), Constants::Level::SEA_OFFSET_PREMIUM);
  Contexts::sharedInstance().Reset();
}

// The variables are members so that they are already unset when SetUp runs and are put back only
// after TearDown.
class ConstantsSettings : public ServicesTest {
 protected:
  // Unset for the test, so the machine's environment does not leak in.
  ScopedEnv host{"ISLES_GAME_SERVER_HOST", nullptr};
  ScopedEnv key{"ISLES_GAME_SERVER_KEY", nullptr};
};

TEST_F(ConstantsSettings, ShippedSettingsGiveHostKeyAndLinks) {
  EXPECT_FALSE(Constants::GameServer::Host().empty());
  const std::string secret = Constants::GameServer::Secret();
  // Only the length is compared, so a failure prints a number and not the key.
  EXPECT_EQ(secret.size(), 16u);
  EXPECT_EQ(Constants::App::FAQ_LINK().rfind("https://", 0), 0u);
  EXPECT_EQ(Constants::App::SUPPORT_LINK().rfind("https://", 0), 0u);
  EXPECT_EQ(Constants::App::DISCORD_LINK().rfind("https://", 0), 0u);
}

// The environment wins over the settings asset, and a link the asset lacks comes from the shipped
// settings. The variables are read at each call: the second pair of checks sees them without the
// settings being reloaded.
TEST_F(ConstantsSettings, SettingsAndEnvironmentChooseTheServer) {
  UseResources(
      {{"DeploymentSettings",
        R"({"gameServerHost": "game.test", "gameServerKey": "abcdEFGH12345678", "faqLink": "https://faq.test"})"}});
  EXPECT_EQ(Constants::GameServer::Host(), "game.test");
  EXPECT_EQ(Constants::GameServer::Secret(), "abcdEFGH12345678");
  EXPECT_EQ(Constants::App::FAQ_LINK(), "https://faq.test");
  EXPECT_EQ(Constants::App::SUPPORT_LINK(), "https://isles.example/support");  // not in the asset: the shipped one

  ScopedEnv envHost("ISLES_GAME_SERVER_HOST", "other.test");
  ScopedEnv envKey("ISLES_GAME_SERVER_KEY", "ZYXW987654321abc");
  EXPECT_EQ(Constants::GameServer::Host(), "other.test");
  EXPECT_EQ(Constants::GameServer::Secret(), "ZYXW987654321abc");
}

TEST_F(ConstantsSettings, ConnectionParamsAreSchemeHostPortAndKeyInThatOrder) {
  UseResources({{"DeploymentSettings", R"({"gameServerHost": "game.test", "gameServerKey": "abcdEFGH12345678"})"}});
  const GameServerConnectionParams params = Constants::GameServer::ConnectionParams();
  EXPECT_EQ(params.Scheme(), "https");
  EXPECT_EQ(params.Host(), "game.test");
  EXPECT_EQ(params.Port(), 443);
  EXPECT_EQ(params.ServerKey(), "abcdEFGH12345678");
  // Without a usable key there is no record, as with Secret.
  UseResources({{"DeploymentSettings", R"({"gameServerHost": "game.test"})"}});
  // UseResources overwrote the same asset and dropped the cached settings; with the old cache the
  // previous key would still be found.
  EXPECT_THROW(Constants::GameServer::ConnectionParams(), std::runtime_error);
}

// The message must say which source held the bad key, but never the key itself. A bad key in the
// environment fails even when the asset has a good one, so there is no falling back. Unlike a
// link, a missing key is not filled in from the shipped settings, and an asset that is not an
// object counts as having none.
TEST_F(ConstantsSettings, BadOrMissingServerKeyFailsWithoutShowingIt) {
  struct Case {
    const char* settings;
    const char* env;
    const char* fragment;
  };
  const std::vector<Case> cases = {
      {R"({"gameServerKey": "short1"})", nullptr,
       "setting \"gameServerKey\" of the resource DeploymentSettings is not"},
      {R"({"gameServerKey": "abcdEFGH1234567!"})", nullptr, "is not 16 letters and digits"},
      {R"({"gameServerKey": "abcdEFGH12345678"})", "tooLongKeyValue123",
       "environment variable ISLES_GAME_SERVER_KEY is not"},
      {R"({"faqLink": "https://faq.test"})", nullptr, "No game-server key"},
      {R"([1, 2])", nullptr, "No game-server key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    UseResources({{"DeploymentSettings", c.settings}});
    // Lives for one pass of the loop, so the bad value of the third case is gone before the
    // fourth; a null leaves the variable unset.
    ScopedEnv env("ISLES_GAME_SERVER_KEY", c.env);
    // Cleared after the resources are in place, so the log check below sees only what Secret
    // wrote.
    log.Clear();
    try {
      Constants::GameServer::Secret();
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
      for (const char* secret : {"short1", "abcdEFGH1234567!", "tooLongKeyValue123"})
        EXPECT_EQ(message.find(secret), std::string::npos) << message;
    }
    for (const std::string& line : log.texts()) EXPECT_EQ(line.find("short1"), std::string::npos) << line;
  }
}

// Starts the app root and then the game root on top of the base fixture, whose own SetUp destroys
// both and so has to run first. The log flag and the localization package are static state that
// would outlast the test, so TearDown puts them back.
class ConstantsWithServices : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    AppServices::Initialize();
    GameServices::Initialize();
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    Dbg::isLoggable = false;
    LocalizationPackage::Reset();
    ServicesTest::TearDown();
  }
  static ICorePersistenceService& core() { return *AppServices::CorePersistenceService(); }
};

TEST_F(ConstantsWithServices, RarityNameIsItsTranslationOrItsName) {
  const std::filesystem::path dir = dataDir() / "rarity-resources";
  std::filesystem::create_directories(dir / "Localization");
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the package reads it.
  std::ofstream(dir / "Localization" / "English.json") << R"({"ItemTypes/rarity/Epic2": "Epic II"})";
  engine().resources().SetRoot(dir);
  // Drops translations loaded earlier, so that the next lookup reads the new folder.
  LocalizationPackage::Reset();
  EXPECT_EQ(Constants::Item::GetRarityName(ItemRarity::Epic2), "Epic II");
  // Asked for twice on purpose: both calls fall back to the enumerator's name, but the missing
  // term is logged once.
  EXPECT_EQ(Constants::Item::GetRarityName(ItemRarity::Mythic), "Mythic");
  EXPECT_EQ(Constants::Item::GetRarityName(ItemRarity::Mythic), "Mythic");
  EXPECT_EQ(log.Count("Missing term \"ItemTypes/rarity/Mythic\""), 1u);
  EXPECT_THROW(Constants::Item::GetRarityName(static_cast<ItemRarity>(99)), std::invalid_argument);
}

// The wipe clears the preferences but not the core store, which keeps its values and receives the
// chosen variant. Finding "kept_in_memory" still there guards that difference.
TEST_F(ConstantsWithServices, SetTestWipesTheSaveStoresTheVariantAndQuits) {
  engine().prefs().SetString("tutorial_done", "yes");
  core().SetValue("kept_in_memory", Json(7));
  Constants::SetTest("dv-ot2-totems");

  EXPECT_TRUE(GameServices::Save()->IsSavingDisabled());
  EXPECT_FALSE(engine().prefs().HasKey("tutorial_done"));
  EXPECT_TRUE(core().Has("install_date"));
  EXPECT_EQ(core().GetValue("kept_in_memory", Json()), Json(7));
  // Stored in the A/B-test service's own form, which it reads back.
  const Json stored = core().GetValue("crm_persistence", Json());
  const ParticipationMap tests = ParticipationMap::FromJson(stored);
  // Asserted, because the next line dereferences begin(), which an empty map does not allow.
  ASSERT_EQ(tests.size(), 1u);
  const auto& [key, participation] = *tests.begin();
  EXPECT_EQ(key, "dv-order-test-2");
  EXPECT_EQ(participation.abtest.Key, "dv-order-test-2");
  // The test itself is marked "data-test" only because this variant carries data; compare the
  // "dv-at-ct" case below.
  EXPECT_EQ(participation.abtest.Data, (Json{{"data-test", true}}));
  ASSERT_TRUE(participation.variant.has_value());
  EXPECT_EQ(participation.variant->Key, "dv-ot2-totems");
  EXPECT_EQ(participation.variant->Data, (Json{{"variant-key", "totems"}}));
  EXPECT_EQ(participation.Status, ParticipantStatus::Joined);
  EXPECT_TRUE(log.Contains("Set ABTEST to dv-ot2-totems " + stored.dump())) << ::testing::PrintToString(log.texts());
  EXPECT_TRUE(engine().quitRequested());
}

// The counterpart of SetTest: it stores the variant and quits in the same way, but leaves saving
// on and the preferences alone. Its log line names the variant without the stored JSON.
TEST_F(ConstantsWithServices, SetTestForceKeepsTheSave) {
  engine().prefs().SetString("tutorial_done", "yes");
  Constants::SetTestForce("dv-at-ct");

  EXPECT_FALSE(GameServices::Save()->IsSavingDisabled());
  EXPECT_TRUE(engine().prefs().HasKey("tutorial_done"));
  // A variant without data leaves the test without "data-test".
  const Json stored = core().GetValue("crm_persistence", Json());
  const ParticipationMap tests = ParticipationMap::FromJson(stored);
  ASSERT_EQ(tests.size(), 1u);
  const ParticipantAbtest& participation = tests.begin()->second;
  EXPECT_EQ(participation.abtest.Key, "dv-ad-test");
  EXPECT_EQ(participation.abtest.Data, Json::object());
  ASSERT_TRUE(participation.variant.has_value());
  EXPECT_EQ(participation.variant->Key, "dv-at-ct");
  EXPECT_EQ(participation.variant->Data, Json::object());
  EXPECT_TRUE(log.Contains("Set ABTEST to dv-at-ct"));
  EXPECT_FALSE(log.Contains(stored.dump()));
  EXPECT_TRUE(engine().quitRequested());
}

// The quit does not depend on finding the variant, so a mistyped key still ends the game, with
// only the log to explain why nothing was stored.
TEST_F(ConstantsWithServices, UnknownVariantStoresNothingAndStillQuits) {
  Constants::SetTestForce("dv-no-such-variant");
  EXPECT_FALSE(core().Has("crm_persistence"));
  EXPECT_TRUE(log.Contains("No A/B test has the variant \"dv-no-such-variant\""));
  EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
