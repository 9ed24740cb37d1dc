#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/localization/Localize.h"
#include "platform/ui/Text.h"
#include "tests/ui/localization/LocalizationFixture.h"
#include "ui/localization/LocalizationService.h"
#include "ui/utils/UIHelper.h"

namespace {

using localization_testing::LocalizationTest;

TEST_F(LocalizationTest, AFirstRunOnAnUnknownDeviceLanguageChoosesAndStoresEnglish) {
  // This test stores no choice first, so being the package's current language does not keep
  // Spanish: the constructor settles on English and writes it under the key.
  LocalizationPackage::SetCurrentLanguage("Spanish");
  LocalizationService service(core.get());
  EXPECT_EQ(service.GetLanguage(), "English");
  EXPECT_EQ(core->Get(LocalizationService::LOCALIZATION_PERSISTENCE_KEY, std::string()), "English");
}

TEST_F(LocalizationTest, AFirstRunTakesAKnownDeviceLanguageByItsCode) {
  // Only the language part of the locale has to match: "it" out of "it_IT.UTF-8" finds Italian.
  LocalizationPackage::SetDeviceLocale("it_IT.UTF-8");
  LocalizationService service(core.get());
  EXPECT_EQ(service.GetLanguage(), "Italian");
  EXPECT_EQ(service.GetLanguageCode(), "it");
}

TEST_F(LocalizationTest, ALaterRunLeavesThePackagesLanguageAlone) {
  // The stored value and the package's language differ, so the result tells which one counts: with
  // a key present, the package's Italian stays.
  core->Set(LocalizationService::LOCALIZATION_PERSISTENCE_KEY, std::string("Spanish"));
  LocalizationPackage::SetCurrentLanguage("Italian");
  LocalizationService service(core.get());
  EXPECT_EQ(service.GetLanguage(), "Italian");
}

TEST_F(LocalizationTest, LanguagesAreSetByNameOrCodeAndUnknownOnesFallBackToEnglish) {
  LocalizationService service(core.get());
  int changes = 0;
  std::string storedDuringChange;
  // The listener copies the stored value while it is being called, which reveals whether storing
  // or notifying comes first.
  service.AddOnLanguageChanged(engine::Action::From([&] {
    ++changes;
    storedDuringChange = core->Get(LocalizationService::LOCALIZATION_PERSISTENCE_KEY, std::string());
  }));
  struct Case {
    const char* set;
    const char* language;
  };
  const Case cases[] = {{"Spanish", "Spanish"}, {"pt", "Portuguese"},  {"Klingon", "English"},
                        {"de", "English"},      {"German", "English"}, {"Italian (Italy)", "Italian"}};
  for (const Case& c : cases) {
    service.SetLanguage(c.set);
    EXPECT_EQ(service.GetLanguage(), c.language) << c.set;
    EXPECT_EQ(core->Get(LocalizationService::LOCALIZATION_PERSISTENCE_KEY, std::string()), c.language) << c.set;
  }
  // Six calls give six notifications, although "de" and "German" arrive when English is already
  // the language.
  EXPECT_EQ(changes, 6);
  // The last case sets Italian, yet the listener read the English stored by the "German" case
  // before it.
  EXPECT_EQ(storedDuringChange, "English") << "listeners run before the language is stored";
}

TEST_F(LocalizationTest, NextAndPreviousCodesWrapAndStartOverWhenUnlisted) {
  LocalizationService service(core.get());
  EXPECT_EQ(service.GetAvailableLanguageCodes(), (std::vector<std::string>{"en", "es", "it", "pt"}));
  service.SetLanguage("es");
  EXPECT_EQ(service.GetNextLanguageCode(), "it");
  EXPECT_EQ(service.GetPrevLanguageCode(), "en");
  // "pt" is the last of four codes, at index 3, so the next one wraps to index 0.
  service.SetLanguage("pt");
  EXPECT_EQ(service.GetNextLanguageCode(), "en");
  EXPECT_EQ(service.GetPrevLanguageCode(), "it");
  // A language outside the list has no index to step from, so both directions give the first code.
  LocalizationPackage::SetCurrentLanguage("Elvish");
  EXPECT_EQ(service.GetNextLanguageCode(), "en");
  EXPECT_EQ(service.GetPrevLanguageCode(), "en");

  LocalizationPackage::SetLanguages({{"English", "en", true}});
  LocalizationPackage::SetCurrentLanguage("English");
  EXPECT_EQ(service.GetNextLanguageCode(), "en");
  EXPECT_EQ(service.GetPrevLanguageCode(), "en");
}

TEST_F(LocalizationTest, MissingTermsAreNullInThePackageAndEnglishInTheService) {
  LocalizationService service(core.get());
  service.SetLanguage("Spanish");
  EXPECT_EQ(LocalizationPackage::GetTranslation("UI/only_english"), std::nullopt) << "null, not the term";
  EXPECT_EQ(service.GetTranslation("UI/hello"), "Hola");
  EXPECT_EQ(service.GetTranslation("UI/only_english"), "Only English");
  EXPECT_EQ(service.GetTranslation("UI/nowhere"), "");
  // A failed lookup must leave the output alone, and this value would show a write.
  std::string translation = "kept";
  EXPECT_FALSE(service.TryGetTranslation("UI/only_english", translation)) << "no English fallback";
  EXPECT_EQ(translation, "kept");
  EXPECT_TRUE(service.TryGetTranslation("UI/hello", translation));
  EXPECT_EQ(translation, "Hola");
}

// Where a text shows its term for lack of a translation, the term is logged
// once; asking whether a term exists logs nothing.
TEST_F(LocalizationTest, AShownMissingTermIsLoggedOnceAndAskingForOneLogsNothing) {
  LocalizationService service(core.get());
  service.SetLanguage("Spanish");
  std::string translation;
  EXPECT_EQ(LocalizationPackage::GetTranslation("UI/nowhere"), std::nullopt);
  EXPECT_FALSE(LocalizationPackage::TryGetTranslation("UI/nowhere", translation));
  EXPECT_FALSE(service.TryGetTranslation("UI/nowhere", translation));
  EXPECT_EQ(log.Count("Missing term"), 0u) << "only asked";

  // Two rounds show the same terms again, so a term logged per showing would count 2 below.
  for (int shown = 0; shown < 2; ++shown) {
    EXPECT_EQ(service.GetTranslation("UI/nowhere"), "");
    // The helper hands back the term itself where the service returns an empty string.
    EXPECT_EQ(UIHelper::Translate("UI/elsewhere", &service), "UI/elsewhere");
    engine::GameObject* label = engine::GameObject::Create("Label");
    // The label stays inactive until its text and term are set, so the lookup happens with both in
    // place.
    label->SetActive(false);
    label->AddComponent<ui::Text>()->SetText("UI/absent");
    label->AddComponent<Localize>()->term = "UI/absent";
    label->SetActive(true);
    EXPECT_EQ(label->GetComponent<ui::Text>()->text(), "UI/absent") << "the text keeps what it had";
  }
  EXPECT_EQ(log.Count("Missing term \"UI/nowhere\""), 1u);
  EXPECT_EQ(log.Count("Missing term \"UI/elsewhere\""), 1u);
  EXPECT_EQ(log.Count("Missing term \"UI/absent\""), 1u);
  for (const auto& line : log.lines()) {
    if (line.text.find("Missing term") != std::string::npos) {
      EXPECT_EQ(line.severity, engine::LogSeverity::Warning) << line.text;
    }
  }

  // English stands in for Spanish, and plain words are shown as written.
  EXPECT_EQ(service.GetTranslation("UI/only_english"), "Only English");
  // None of these counts as a term, not even those with a slash, such as "3/5" or "UI/" with
  // nothing after it, so they come back without a warning.
  for (const char* plain : {"Play?", "Skip Skelly?", "+1", "3/5", "UI/", "UI//x"})
    EXPECT_EQ(UIHelper::Translate(plain, &service), plain);
  // Still one each for "UI/nowhere", "UI/elsewhere" and "UI/absent".
  EXPECT_EQ(log.Count("Missing term"), 3u);
}

}  // namespace
