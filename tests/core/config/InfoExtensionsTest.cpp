/*
 * Checks how the name, description, title and picture of a configuration are looked up. Texts go
 * through a localization service and fall back to their key, while a missing component gives an
 * empty text. The configurations are loaded from JSON, and the translations come from a small
 * table that the fixture fills.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/config/InfoExtensions.h"
#include "ecs/Contexts.h"
#include "support/EngineFixture.h"
#include "ui/localization/ILocalizationService.h"

namespace {

// Translations from a table; a term it lacks has none.
class TableLocalization final : public ILocalizationService {
 public:
  std::map<std::string, std::string> terms;
  // On a miss the output is left as it was, so a caller has to go by the return value.
  bool TryGetTranslation(const std::string& term, std::string& translation) override {
    auto it = terms.find(term);
    if (it == terms.end()) return false;
    translation = it->second;
    return true;
  }
  // A miss gives an empty string and not the term. The fallback to the key that the tests expect
  // therefore comes from InfoExtensions and not from this table.
  std::string GetTranslation(const std::string& term) override {
    std::string t;
    return TryGetTranslation(term, t) ? t : "";
  }
  void OnInit() override {}
  void OnDestroy() override {}
  ServiceStatus GetStatus() override { return ServiceStatus::INITIALIZED; }
  void AddOnLanguageChanged(const engine::Action&) override {}
  void RemoveOnLanguageChanged(const engine::Action&) override {}
  void SetDeviceLanguage() override {}
  void SetLanguage(const std::string&) override {}
  std::string GetLanguage() override { return "English"; }
  std::string GetLanguageCode() override { return "en"; }
  std::string GetNextLanguageCode() override { return "en"; }
  std::string GetPrevLanguageCode() override { return "en"; }
  std::vector<std::string> GetAvailableLanguageCodes() override { return {"en"}; }
};

class InfoExtensionsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The four entries cover the different gaps: "gold" has every Info field, "stone" has fields
    // that are empty, "starter" leaves fields out but adds a special offer, and "bare" has no Info
    // at all.
    ConfigManager::LoadJsonData(R"({
      "gold": {"Info": {"name": "Currency/gold", "description": "Currency/gold_desc", "image": "Currencies#gold"}},
      "stone": {"Info": {"name": "Item/stone", "description": "", "image": ""}},
      "starter": {"Info": {"name": "Offer/starter"}, "SpecialOffer": {"popupTitle": "Offer/starter_title"}},
      "bare": {"Tag": {"tags": "x"}}
    })");
    // Just two terms are translated, so the other keys in the JSON exercise the fallback.
    localization.terms = {{"Currency/gold", "Gold"}, {"Offer/starter_title", "Starter pack!"}};
  }
  void TearDown() override {
    // The shared contexts outlive the fixture, so they are emptied for the next test.
    Contexts::sharedInstance().Reset();
    EngineTest::TearDown();
  }
  // Dereferences the result unchecked, so it is meant only for ids present in the JSON above.
  const ConfigEntity& Config(const std::string& id) { return *ConfigManager::GetConfig(id); }
  TableLocalization localization;
};

TEST_F(InfoExtensionsTest, TextsAreTranslatedOrTheirKeyAndEmptyWithoutTheirComponent) {
  struct Case {
    const char* id;
    std::string name, description, title;
  };
  // Two kinds of empty result meet here: "stone" has a description that is itself empty, while
  // "bare" lacks the component. "starter" mixes both paths, with an untranslated name and a
  // translated title.
  const Case cases[] = {
      {"gold", "Gold", "Currency/gold_desc", ""},  // no translation: the key
      {"stone", "Item/stone", "", ""},
      {"starter", "Offer/starter", "", "Starter pack!"},
      {"bare", "", "", ""},
  };
  for (const Case& c : cases) {
    const ConfigEntity& config = Config(c.id);
    EXPECT_EQ(InfoExtensions::GetInfoName(config, &localization), c.name) << c.id;
    EXPECT_EQ(InfoExtensions::GetInfoDescription(config, &localization), c.description) << c.id;
    EXPECT_EQ(InfoExtensions::GetSpecialInfoTitle(config, &localization), c.title) << c.id;
  }
  // Before the game services run, every text is its key.
  EXPECT_EQ(InfoExtensions::GetInfoName(Config("gold")), "Currency/gold");
  // The table does translate this title, but no service is passed, so the key comes back.
  EXPECT_EQ(InfoExtensions::GetSpecialInfoTitle(Config("starter")), "Offer/starter_title");
}

TEST_F(InfoExtensionsTest, ThePictureComesFromTheSpriteLoaderOnlyWhenAnImageIsNamed) {
  engine::SpritePtr gold = InfoExtensions::GetInfoSprite(Config("gold"));
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->name, "gold_atlas");
  // The loader, asked for an empty path, would log "Path cannot be null".
  EXPECT_EQ(InfoExtensions::GetInfoSprite(Config("stone")), nullptr);
  EXPECT_EQ(InfoExtensions::GetInfoSprite(Config("bare")), nullptr);
  // A silent log shows that the loader was not asked at all for the two configurations without an
  // image.
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
