// The "Update required" popup: its texts, read from the shipped English,
// and the store page opened by every way of closing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/engagement/ForcedUpdateHandlerService.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/localization/LocalizationPackage.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "save/persistence/CorePersistenceService.h"
#include "save/persistence/PersistenceService.h"
#include "screens/ScreensFixture.h"
#include "screens/popups/GenericPopup.h"
#include "services/engagement/forced_update/ForcedUpdateService.h"
#include "ui/localization/LocalizationService.h"
#include "ui/registry/UIViews.h"

namespace {

// Runs the update handler over its own preferences and localization. A test raises the service's
// signal by hand through Raise, which leads through the handler to the generic popup.
class ForcedUpdatePopupTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    LocalizationPackage::Reset();
    // Built from the bottom up: each of these objects takes a pointer to the one made before it,
    // and the handler needs the localization to be initialised already.
    prefs = std::make_unique<PersistenceService>();  // over the engine's preferences
    core = std::make_unique<CorePersistenceService>(prefs.get());
    localization = std::make_unique<LocalizationService>(core.get());
    localization->OnInit();
    handler = std::make_unique<ForcedUpdateHandlerService>(&forcedUpdate, localization.get());
    // A fixed running version, which the expected texts show in front of the required one, as in
    // "1.10.3/2.0".
    engine().application().version = "1.10.3";
    engine().application().lastOpenedUrl.clear();
    // The former value is kept and put back in TearDown, so the switch does not leak into other
    // tests.
    loggable = Dbg::isLoggable;
    Dbg::isLoggable = true;
    handler->OnInit();  // the forced-update service is only raised here, never checked
  }
  void TearDown() override {
    // The handler goes first, while the localization it was given still exists.
    handler->OnDestroy();
    Dbg::isLoggable = loggable;
    UIViews::Popup::Generic.ClearShown();
    localization->OnDestroy();
    // Released in the reverse order of creation, because each holds a plain pointer to the next.
    localization.reset();
    core.reset();
    prefs.reset();
    LocalizationPackage::Reset();
    ScreensTest::TearDown();
  }
  // Sends the minimum version as the service would and waits for the popup. The frame is returned
  // whether or not the popup is active, so tests check the layer for that.
  GenericPopup* Raise(const std::string& minVersion) {
    forcedUpdate.OnForceToUpdate.Raise(minVersion);
    Settle();
    return Frame<GenericPopup>("generic_popup");
  }

  ForcedUpdateService forcedUpdate{nullptr};
  std::unique_ptr<PersistenceService> prefs;
  std::unique_ptr<CorePersistenceService> core;
  std::unique_ptr<LocalizationService> localization;
  std::unique_ptr<ForcedUpdateHandlerService> handler;
  bool loggable = false;
};

// Checks both the properties handed to the popup and the title it really draws, then follows the
// button to the store page.
TEST_F(ForcedUpdatePopupTest, ShowsTheVersionsAndTheOkButtonOpensTheStorePage) {
  GenericPopup* popup = Raise("2.0");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(layer->IsActive("generic_popup"));
  EXPECT_EQ(popup->CurrentProperties()->title, "Update required");
  EXPECT_EQ(popup->CurrentProperties()->text,
            "There is a new update!\nPlease update your game to the latest version.<size=65%>\n\n1.10.3/2.0");
  EXPECT_EQ(popup->CurrentProperties()->buttonText, "OK");
  EXPECT_EQ(popup->titleText->text(), "Update required");
  // Showing the popup must not open the page yet; that belongs to the closing.
  EXPECT_TRUE(engine().application().lastOpenedUrl.empty());

  popup->standardButton->GetComponent<ui::Button>()->Press();
  Settle();
  EXPECT_FALSE(layer->IsActive("generic_popup"));
  EXPECT_EQ(engine().application().lastOpenedUrl, "https://isles.example/store");
  EXPECT_TRUE(log.Contains("Quiting the application..."));
}

// Hides the popup without touching its button, so the store page must be tied to the closing and
// not only to the press.
TEST_F(ForcedUpdatePopupTest, ClosingItAnyOtherWayOpensTheStorePageAndASecondSignalShowsItAgain) {
  Raise("2.0");
  UIViews::Popup::Generic.Hide();
  Settle();
  EXPECT_FALSE(layer->IsActive("generic_popup"));
  EXPECT_EQ(engine().application().lastOpenedUrl, "https://isles.example/store");

  // Emptied so that the last check can only be met by the second closing.
  engine().application().lastOpenedUrl.clear();
  GenericPopup* again = Raise("3.0");
  ASSERT_TRUE(layer->IsActive("generic_popup"));
  // The second signal has to bring its own version, 3.0, and not repeat the text made for 2.0.
  EXPECT_NE(again->CurrentProperties()->text.find("1.10.3/3.0"), std::string::npos);
  again->standardButton->GetComponent<ui::Button>()->Press();
  Settle();
  EXPECT_EQ(engine().application().lastOpenedUrl, "https://isles.example/store");
}

// A translation whose text does not take the two versions logs why and
// still shows them.
TEST_F(ForcedUpdatePopupTest, ATextThatDoesNotFormatStillShowsBothVersions) {
  // The shipped resources, but for the English texts.
  const std::filesystem::path shipped = engine().resources().root();
  const std::filesystem::path root = dataDir() / "texts";
  std::filesystem::create_directories(root / "Localization");
  // All but the Localization folder is linked to the shipped resources. That folder is a real one,
  // so the two files written below do not touch the shipped texts.
  for (const auto& entry : std::filesystem::directory_iterator(shipped))
    if (entry.path().filename() != "Localization")
      std::filesystem::create_symlink(entry.path(), root / entry.path().filename());
  std::ofstream(root / "Localization" / "Languages.json") << R"([{"name": "English", "code": "en"}])";
  // "{2}" asks for a third value while only two versions are supplied, so formatting fails.
  std::ofstream(root / "Localization" / "English.json")
      << R"({"UI/forced_update/title": "Update", "UI/forced_update/text": "Get {2}", "UI/forced_update/ok": "OK"})";
  engine().resources().SetRoot(root);
  // Drops the texts already loaded, so that the next lookup reads them from the new root.
  LocalizationPackage::Reset();
  GenericPopup* popup = Raise("2.0");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CurrentProperties()->title, "Update");
  // On failure the raw text is kept and the versions follow on a line of their own.
  EXPECT_EQ(popup->CurrentProperties()->text, "Get {2}\n1.10.3/2.0");
  EXPECT_TRUE(log.Contains("\"UI/forced_update/text\" does not format"));
}

}  // namespace
