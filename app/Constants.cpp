/*
 * Supplies the shared constants that have to be computed, read from settings or looked up at run
 * time. The server host, the server key and the web links come from the deployment settings, and
 * for the host and key an environment variable takes precedence. The test catalogue feeds both the
 * variant-key suggestions and the two test routines, which store a participation through core
 * persistence and then quit the engine. Version numbers and drag thresholds are worked out from
 * the engine's application data or from a value the caller passes. Item, rarity and stat questions
 * are handed on to ItemConstants.
 */
#include "app/Constants.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/user/UserService.h"
#include "core/stats/StatAttribute.h"
#include "ecs/Contexts.h"
#include "framework/services/AppServices.h"
#include "framework/services/GameServices.h"
#include "framework/settings/DeploymentSettings.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/Json.h"
#include "framework/utils/WholeNumber.h"
#include "game/combat/items/ItemConstants.h"
#include "generated/MetaContext.h"
#include "generated/game/combat/items/items.ecs.h"
#include "platform/engine/Engine.h"
#include "save/SaveService.h"
#include "save/database/IPersistenceService.h"
#include "save/persistence/ICorePersistenceService.h"
#include "services/engagement/time/TimeService.h"
#include "ui/localization/ILocalizationService.h"

namespace {

// The result can be null, so callers test it before reading a field. The record lives only as long
// as the returned pointer, which is why they copy strings out of it.
std::unique_ptr<DeploymentSettings> LoadDeployment() { return DeploymentSettings::Load(); }

// The shipped values again, for a build without the settings resource. The
// server key has no such fallback.
constexpr const char* kDefaultHost = "localhost";
constexpr const char* kDefaultDiscordLink = "https://isles.example/community";
constexpr const char* kDefaultFaqLink = "https://isles.example/faq";
constexpr const char* kDefaultSupportLink = "https://isles.example/support";

// An unset and an empty variable count the same, so ISLES_GAME_SERVER_HOST= falls through to the
// setting. The text is copied because the buffer behind getenv can change with a later change to
// the environment.
std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// The pointer to member lets one function serve the host and the three links. A missing resource
// and an empty field both lead to the fallback, which must not be null because it is turned into a
// std::string.
std::string SettingOr(std::string DeploymentSettings::*field, const char* fallback) {
  std::unique_ptr<DeploymentSettings> settings = LoadDeployment();
  if (settings && !(settings.get()->*field).empty()) return settings.get()->*field;
  return fallback;
}

// The ranges are compared directly, so the locale plays no part as it would with isalnum. The
// length is exact: a key with a trailing newline has 17 characters and is refused.
bool IsServerKey(const std::string& key) {
  if (key.size() != 16) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Without a second argument Data keeps its default, and StoreTestVariant relies on that to tell
// plain variants from those that select configuration files.
Variant MakeVariant(const char* key, const char* dataVariantKey = nullptr) {
  Variant v;
  v.Key = key;
  if (dataVariantKey) v.Data = Json{{"variant-key", dataVariantKey}};
  return v;
}

// Steps 2 and 3 of both routines: find the test holding the variant and
// store a participation in it that the configuration loader honours.
void StoreTestVariant(const std::string& variantKey, bool logJson) {
  // The search goes on after a match, so a key held by two tests would resolve to the later one.
  // The catalogue's variant keys are all different, and new ones should stay so.
  std::optional<ParticipantAbtest> found;
  for (const Constants::CRMTest& test : Constants::CRM_TESTS())
    for (const Variant& variant : test.variants)
      if (variant.Key == variantKey) {
        found = ParticipantAbtest{};
        found->abtest.Key = test.key;
        found->variant = variant;
      }
  if (!found) {
    Dbg::LogWarning("No A/B test has the variant \"" + variantKey + "\"; nothing stored");
    return;
  }
  // The mark on the test follows the variant: "dv-ot2-totems" carries a variant-key, so its test
  // gets data-test, while the control "dv-ot2-ct" leaves the test's Data alone.
  if (found->variant->Data.contains("variant-key")) found->abtest.Data = Json{{"data-test", true}};
  // The A/B-test service's own stored form, so it reads it back.
  found->Status = ParticipantStatus::Joined;
  // The map holds this one participation and is stored as the whole value, not merged with
  // participations stored earlier.
  ParticipationMap stored;
  stored.Put(found->abtest.Key, *found);
  const Json tests = stored.ToJson();
  Dbg::Log("Set ABTEST to " + variantKey + (logJson ? " " + tests.dump() : std::string()), "FF1493");
  ICorePersistenceService* core = AppServices::CorePersistenceService();
  core->SetValue("crm_persistence", tests);
  // Saved here because both callers ask the engine to quit right after this function returns.
  core->Save(true);
}

}  // namespace

// A test has to be listed here to be suggested by VariantKeyAutoComplete or found by SetTest and
// SetTestForce. The list's order is also the order of the suggestions.
const std::vector<Constants::CRMTest>& Constants::CRM_TESTS() {
  static const std::vector<CRMTest> tests = {
      {ABTest::ORDER_TEST_2,
       {MakeVariant(ABTest::ORDER_TEST_2_CT), MakeVariant(ABTest::ORDER_TEST_2_HARD_BLOCKER, "hard-blocker"),
        MakeVariant(ABTest::ORDER_TEST_2_TOTEMS, "totems")}},
      {ABTest::AD_TEST,
       {MakeVariant(ABTest::AD_TEST_CONTROL), MakeVariant(ABTest::AD_TEST_SECOND_DAY, "interstitial-test")}},
      {ABTest::NEW_CRM_TEST,
       {MakeVariant(ABTest::NEW_CRM_TEST_CONTROL), MakeVariant(ABTest::NEW_CRM_TEST_VARIANT, "new-crm-test-variant")}},
      {ABTest::FIRST_TIME_DISPENSER_TEST,
       {MakeVariant(ABTest::FIRST_TIME_DISPENSER_TEST_CONTROL),
        MakeVariant(ABTest::FIRST_TIME_DISPENSER_TEST_PET_AND_MOUNT),
        MakeVariant(ABTest::FIRST_TIME_DISPENSER_TEST_GROWTH)}},
      {ABTest::EVENT_TEST,
       {MakeVariant(ABTest::EVENT_TEST_CONTROL), MakeVariant(ABTest::EVENT_TEST_DUNGEON, "event-dungeon")}},
      {ABTest::ORDER_PLANT_TEST,
       {MakeVariant(ABTest::ORDER_PLANT_TEST_CONTROL),
        MakeVariant(ABTest::ORDER_PLANT_TEST_MORE_PLANTS, "more-plants")}},
      {ABTest::BOOSTED_SPAWN_POPUP_TEST,
       {MakeVariant(ABTest::BOOSTED_SPAWN_POPUP_TEST_CONTROL), MakeVariant(ABTest::BOOSTED_SPAWN_POPUP_TEST_VARIANT)}},
  };
  return tests;
}

std::string Constants::GameServer::Host() {
  if (std::optional<std::string> env = Environment("ISLES_GAME_SERVER_HOST")) return *env;
  return SettingOr(&DeploymentSettings::gameServerHost, kDefaultHost);
}

// Key and source are set together, so an error names the place the key really came from. A
// non-empty environment variable settles the choice even when malformed: the call then throws and
// does not try the setting.
std::string Constants::GameServer::Secret() {
  std::string key;
  std::string source;
  if (std::optional<std::string> env = Environment("ISLES_GAME_SERVER_KEY")) {
    key = *env;
    source = "the environment variable ISLES_GAME_SERVER_KEY";
  } else {
    std::unique_ptr<DeploymentSettings> settings = LoadDeployment();
    if (settings) key = settings->gameServerKey;
    source = std::string("the setting \"gameServerKey\" of the resource ") + DeploymentSettings::path;
  }
  // Environment() never returns an empty string, so an empty key can only come from the settings
  // branch, and source names the setting here.
  if (key.empty())
    throw std::runtime_error("No game-server key: set the environment variable ISLES_GAME_SERVER_KEY or " + source);
  if (!IsServerKey(key))
    throw std::runtime_error("The game-server key from " + source + " is not 16 letters and digits");
  return key;
}

GameServerConnectionParams Constants::GameServer::ConnectionParams() {
  return GameServerConnectionParams(Scheme, Host(), Port, Secret());
}

std::string Constants::App::DISCORD_LINK() { return SettingOr(&DeploymentSettings::discordLink, kDefaultDiscordLink); }
std::string Constants::App::FAQ_LINK() { return SettingOr(&DeploymentSettings::faqLink, kDefaultFaqLink); }
std::string Constants::App::SUPPORT_LINK() { return SettingOr(&DeploymentSettings::supportLink, kDefaultSupportLink); }

int64_t Constants::App::GetNumericAppVersion(std::string_view version) {
  // Returns the exception instead of throwing it, so each check below shows its own exit.
  auto fail = [&](const char* why) {
    return std::invalid_argument("App version \"" + std::string(version) + "\" " + why +
                                 "; expected two to four dot-separated numbers such as 1.2.3");
  };
  std::vector<int32_t> parts;
  size_t start = 0;
  // Each pass takes the text up to the next dot. Empty text and a trailing dot both produce an
  // empty part: "1.2." splits into "1", "2" and "", and the last is refused.
  for (;;) {
    const size_t dot = version.find('.', start);
    const std::string_view part =
        version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Parsing as 64 bits first separates the two errors: 3000000000 passes here and then fails the
    // 32-bit parse as too large. A leading minus is refused, so the stored parts are never
    // negative.
    if (part.empty() || part.front() == '-' || !ParseWholeNumber<int64_t>(part))
      throw fail("has a part that is not a number");
    const std::optional<int32_t> value = ParseWholeNumber<int32_t>(part);
    if (!value) throw fail("has a part too large for 32 bits");
    parts.push_back(*value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) throw fail("does not have two to four parts");
  // Unsigned arithmetic wraps where the signed sum would overflow; the
  // conversion back to signed is modular.
  const uint32_t build = parts.size() >= 3 ? static_cast<uint32_t>(parts[2]) : static_cast<uint32_t>(-1);
  // A missing build is 4294967295 as an unsigned number, and adding that modulo 2^32 takes one off
  // the sum.
  const uint32_t sum =
      static_cast<uint32_t>(parts[0]) * 100'000'000u + static_cast<uint32_t>(parts[1]) * 10'000u + build;
  // The step through int32_t matters: 22.0.0 sums to 2200000000 and comes out as -2094967296,
  // where widening the unsigned value directly would keep it positive.
  return static_cast<int64_t>(static_cast<int32_t>(sum));
}

int64_t Constants::App::GetNumericAppVersion() {
  return GetNumericAppVersion(engine::Engine::Current().application().version);
}

const std::map<std::string, std::string>& Constants::Booster::PreGameBoosters() {
  static const std::map<std::string, std::string> boosters = {
      {PREGAME_ROCKET, "rocket_powerup"},
      {PREGAME_BOMB, "bomb_powerup"},
      {PREGAME_MAGNET, "magnet_powerup"},
  };
  return boosters;
}

float Constants::Input::DRAG_THRESHOLD_SQR() {
  return DragThresholdSqr(engine::Engine::Current().application().screenDpi);
}

float Constants::Input::DragThresholdSqr(float dpi) {
  // Past this t * t no longer fits 32 bits; no screen comes near it.
  constexpr float kMaxThreshold = 46'340;
  // isfinite also refuses NaN, which would otherwise pass the comparisons below as false and reach
  // the integer conversion.
  if (!std::isfinite(dpi) || dpi < 0)
    throw std::invalid_argument("Screen density " + std::to_string(dpi) + " dpi is not a density");
  // An unknown density keeps 32, so the result is 1024.
  int64_t t = 32;
  if (dpi != 0) {
    const float scaled = dpi / 100.0f * 20.0f;
    if (scaled > kMaxThreshold)
      throw std::invalid_argument("Screen density " + std::to_string(dpi) + " dpi is too large for a drag threshold");
    // Half to even, whatever the floating-point rounding mode.
    const float whole = std::floor(scaled);
    // The fraction decides the rounding and a tie goes to the even neighbour: 162.5 dpi scales to
    // 32.5 and stays at 32, giving 1024, while 187.5 dpi scales to 37.5 and becomes 38, giving
    // 1444.
    const float rest = scaled - whole;
    t = static_cast<int64_t>(whole);
    if (rest > 0.5f || (rest == 0.5f && t % 2 != 0)) ++t;
  }
  return static_cast<float>(t * t);
}

// The 160 agrees with the default in DragThresholdSqr, because 160 / 100 * 20 is 32.
float Constants::Input::GetScreenDpi() {
  const float dpi = engine::Engine::Current().application().screenDpi;
  return dpi == 0 ? 160.0f : dpi;
}

const std::map<std::string, std::map<int32_t, int32_t>>& Constants::Item::ITEM_SLOT_UNLOCK_LEVELS() {
  return ItemConstants::SlotUnlockLevels();
}

int32_t Constants::Item::GetSlotUnlockLevel(const std::string& itemType, int32_t slotIndex) {
  return ItemConstants::GetSlotUnlockLevel(itemType, slotIndex);
}

std::string Constants::Item::GetRarityName(ItemRarity rarity) { return ItemConstants::GetRarityName(rarity); }

const std::unordered_map<StatAttribute, float>& Constants::Level::ATTRIBUTE_DISPLAY_MUL() {
  // Only these five stats have an entry, so look a stat up with find; at() throws for the others.
  // The factors are taken from ItemConstants, which keeps the two in step.
  static const std::unordered_map<StatAttribute, float> multipliers = [] {
    std::unordered_map<StatAttribute, float> percent;
    for (const char* id : {"SPEED", "COLLECT_RADIUS", "HARVEST_RADIUS", "EXTRA_DROP_CHANCE", "ATTACK_SPEED"})
      percent.emplace(StatAttribute{id}, ItemConstants::GetAttributeDisplayMul(StatAttribute{id}));
    return percent;
  }();
  return multipliers;
}

// The context is asked on each call, so callers that keep the result will not notice when the
// premium sea is gained.
engine::Vec2 Constants::Level::GetSeaOffset() {
  return GetSeaOffset(Contexts::sharedInstance().meta().hasPremiumSea());
}

std::string Constants::Localization::GetStatNameTerm(const StatAttribute& stat) {
  return ItemConstants::GetStatNameTerm(stat);
}

// An empty text is found in every key and so returns the whole catalogue, while "ot2" returns the
// three variants of the first test.
std::vector<std::string> Constants::VariantKeyAutoComplete(std::string_view text) {
  std::vector<std::string> keys;
  for (const CRMTest& test : CRM_TESTS())
    for (const Variant& variant : test.variants)
      if (variant.Key.find(text) != std::string::npos) keys.push_back(variant.Key);
  return keys;
}

// Needs the game services running, since it goes through GameServices::Save(). Saving is stopped
// first so that the running game does not write its old state back over the wipe.
void Constants::SetTest(const std::string& variantKey) {
  GameServices::Save()->DisableSaving();
  engine::Prefs& prefs = engine::Engine::Current().prefs();
  prefs.DeleteAll();
  prefs.Save();
  AppServices::Persistence()->RemoveAll();
  // Has to follow RemoveAll(), because core persistence is built on that same database and a date
  // set earlier would be deleted with the rest.
  AppServices::CorePersistenceService()->Set(UserService::INSTALL_DATE, TimeService::DeviceLocalNow());
  // The key is looked up only here, after the wipe, so the old save is gone even when no test has
  // the key.
  StoreTestVariant(variantKey, /*logJson=*/true);
  engine::Engine::Current().Quit();
}

// Unlike SetTest it leaves saving enabled and touches only the stored participation.
void Constants::SetTestForce(const std::string& variantKey) {
  StoreTestVariant(variantKey, /*logJson=*/false);
  engine::Engine::Current().Quit();
}
