/*
 * Checks how settings objects are loaded from resource assets and filled from JSON. Load reads the
 * asset anew, while Instance keeps the first object it manages to load; both follow the engine's
 * current resource root, which tests redirect to simulate missing or altered assets. FillFields is
 * also tested directly on fresh objects, to show which input is refused, which is ignored and
 * which leaves the old value in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../ServicesTestFixture.h"

namespace {

using testing_support::ServicesTest;

class SettingsAssetsTest : public ServicesTest {};

TEST_F(SettingsAssetsTest, CoreSettingsInstanceLoadsOnceAndKeepsTheSameObject) {
  CoreSettings* first = CoreSettings::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->buildNumber, "1");
  EXPECT_EQ(first->bundleId, "org.isles.game");

  // With the asset gone, a fresh load fails but the cached one stays.
  engine().resources().SetRoot(dataDir() / "empty");
  EXPECT_EQ(CoreSettings::Load(), nullptr);
  // Instance returns its cached object without looking at the resource root, so the same pointer
  // comes back even though Load has just failed.
  EXPECT_EQ(CoreSettings::Instance(), first);
}

TEST_F(SettingsAssetsTest, MissingCoreSettingsYieldNullAndAreTriedAgain) {
  // Held as a copy, because UseResources replaces the root and the shipped one is needed again
  // below.
  const std::filesystem::path shipped = engine().resources().root();
  UseResources({});
  EXPECT_EQ(CoreSettings::Instance(), nullptr);
  engine().resources().SetRoot(shipped);
  // A failed load is not cached: the earlier null does not stop this call from trying again under
  // the restored root.
  ASSERT_NE(CoreSettings::Instance(), nullptr);
  EXPECT_EQ(CoreSettings::Instance()->buildNumber, "1");
}

TEST_F(SettingsAssetsTest, CorePriorityIsMinusOneWhateverTheAssetStores) {
  UseResources({{"VelkCoreSettings", R"({"Priority": 7, "buildNumber": "42"})"}});
  CoreSettings* core = CoreSettings::Instance();
  ASSERT_NE(core, nullptr);
  // The stored number does reach the field, but the Priority() method ignores it and answers -1,
  // so code that orders settings must call the method to get the fixed value.
  EXPECT_EQ(core->priority, 7);
  EXPECT_EQ(core->Priority(), -1);
  EXPECT_EQ(core->VisibleName(), "Core");
  EXPECT_EQ(core->buildNumber, "42");
}

TEST_F(SettingsAssetsTest, FillFieldsOverwritesNamedFieldsAndKeepsTheRest) {
  struct Case {
    const char* json;
    bool accepted;
    const char* buildNumber;
    const char* branch;
  };
  // The result tells whether the text was a JSON object, not whether every field fitted. An
  // unknown key or a number where text is expected still returns true and leaves the field alone;
  // an array or unparsable text returns false and changes nothing.
  const Case cases[] = {
      {R"({"buildNumber": "7"})", true, "7", "main"}, {R"({"branch": "release", "unknown": 1})", true, "1", "release"},
      {R"({"buildNumber": 7})", true, "1", "main"},  // wrong type: kept, warned
      {R"(["buildNumber"])", false, "1", "main"},     {"not json", false, "1", "main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new object per case keeps one case's values from being taken for "kept" values in the
    // next.
    CoreSettings settings;
    settings.buildNumber = "1";
    settings.branch = "main";
    EXPECT_EQ(settings.FillFields(c.json), c.accepted);
    EXPECT_EQ(settings.buildNumber, c.buildNumber);
    EXPECT_EQ(settings.branch, c.branch);
  }
}

TEST_F(SettingsAssetsTest, GdprInitTypeIsReadFromItsNumberOrNameAndKeptOtherwise) {
  struct Case {
    const char* json;
    GdprServiceInitType initType;
    bool warned;
  };
  // Numbers and names must match a known value exactly, including letter case. So 2,
  // "custom_popup" and an array keep the old value and log a warning, while an absent key keeps it
  // silently.
  const Case cases[] = {
      {R"({"initType": 1})", GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP, false},
      {R"({"initType": "NATIVE_OR_GOOGLE_CONSENT_POPUP"})", GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP, false},
      {R"({"initType": 0})", GdprServiceInitType::CUSTOM_POPUP, false},
      {R"({"initType": "CUSTOM_POPUP"})", GdprServiceInitType::CUSTOM_POPUP, false},
      {R"({"initType": "custom_popup"})", GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP, true},
      {R"({"initType": ["CUSTOM_POPUP"]})", GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP, true},
      {R"({"initType": 2})", GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP, true},
      {R"({})", GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Without this, a warning logged by one case would still be found when checking the next.
    log.Clear();
    GdprSettings settings;
    settings.initType = GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP;
    EXPECT_TRUE(settings.FillFields(c.json));
    EXPECT_EQ(settings.initType, c.initType);
    EXPECT_EQ(log.Contains("keeps its value"), c.warned);
  }
}

TEST_F(SettingsAssetsTest, EveryShippedAssetLoadsUnderItsName) {
  struct Case {
    const char* visibleName;
    // Load hands over an object that the caller must free, so it is wrapped at once. The shared
    // base type lets one loop handle the different settings classes.
    std::function<std::unique_ptr<VelkSettingsObject>()> load;
  };
  const Case cases[] = {
      {"Core", [] { return std::unique_ptr<VelkSettingsObject>(CoreSettings::Load()); }},
      {"Ads", [] { return std::unique_ptr<VelkSettingsObject>(AdsSettings::Load()); }},
      {"Analytics", [] { return std::unique_ptr<VelkSettingsObject>(AnalyticsSettings::Load()); }},
      {"DeepLink", [] { return std::unique_ptr<VelkSettingsObject>(DeepLinkSettings::Load()); }},
      {"Gdpr", [] { return std::unique_ptr<VelkSettingsObject>(GdprSettings::Load()); }},
      {"Invite", [] { return std::unique_ptr<VelkSettingsObject>(InviteSettings::Load()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visibleName);
    std::unique_ptr<VelkSettingsObject> settings = c.load();
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->VisibleName(), c.visibleName);
  }
  EXPECT_EQ(GdprSettings::Load()->initType, GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP);
  EXPECT_EQ(InviteSettings::Load()->channelName, "invite");
  EXPECT_EQ(AdsSettings::Load()->bannerType, BannerType::BottomCenter);
  // Covers the whole run, so it fails if loading any of the assets above logged a message with
  // this text.
  EXPECT_FALSE(log.Contains("settings field"));
}

}  // namespace
