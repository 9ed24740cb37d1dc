/*
 * Starts the game under both consent settings and follows the consent service through start-up, a
 * second start and a deletion of the player's data. Each test picks the setting through Begin,
 * which stores it for BeforeInit to put into the shared settings before the services read them.
 * The starts within one test share a data folder, so what one run saved is there for the next
 * until the folder is emptied.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../save/RawDatabase.h"
#include "IslandGameFixture.h"
#include "framework/services/AppServices.h"
#include "framework/services/IService.h"
#include "platform/engine/GameObject.h"
#include "save/SaveService.h"
#include "save/database/DatabaseService.h"
#include "save/database/IPersistenceService.h"
#include "services/ads/ads_service/IAdsService.h"
#include "services/engagement/privacy/GdprMenu.h"
#include "services/engagement/privacy/GdprService.h"
#include "services/engagement/privacy/GdprSettings.h"
#include "services/engagement/rate/IRateService.h"

namespace {

// The game started over a data folder with the consent asked in the game or
// left to the platform, as the settings asset says.
class ConsentGame : public IslandGameTest {
 protected:
  // Prepares the folder but launches nothing, because a test must first choose its consent type.
  // The temporary stream closes at the end of its statement, so the preferences are on disk before
  // any launch.
  void SetUp() override {
    engine::Log::SetConsoleOutput(false);
    dir = testing_support::MakeTempDir("consent-game");
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << R"({"tutorial_disabled": 1})";
  }
  // Starts the game without waiting for the island.
  void Begin(GdprServiceInitType type) {
    // Stored before the launch, since BeforeInit reads it while the game is starting.
    initType = type;
    LaunchGame();
  }
  // The settings object is shared by the whole process, so it is reset before the type is set and
  // an earlier start leaves nothing behind in it.
  void BeforeInit() override {
    GdprSettings::ResetInstance();
    ASSERT_NE(GdprSettings::Instance(), nullptr);
    GdprSettings::Instance()->initType = initType;
  }
  // Steps frames until the hero exists or the count runs out. The hero is looked up once more
  // after the loop, so one that appears in the very last frame still counts.
  bool OnIsland(int frames = 600) {
    GameContext& game = Contexts::sharedInstance().game();
    for (int i = 0; i < frames && game.heroEntity() == nullptr; ++i) engine->Frame();
    return game.heroEntity() != nullptr;
  }
  // Needs a service to be present, as the pointer is dereferenced. A service of another class
  // makes the reference cast throw std::bad_cast instead of giving null.
  GdprService& Gdpr() { return dynamic_cast<GdprService&>(*AppServices::Gdpr()); }
  static bool Shown(engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

  GdprServiceInitType initType = GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP;
};

TEST_F(ConsentGame, TheConsentPageHoldsStartUpUntilAcceptAndIsNotAskedAgain) {
  Begin(GdprServiceInitType::CUSTOM_POPUP);
  Frames(120);
  ASSERT_NE(AppServices::Gdpr(), nullptr);
  EXPECT_EQ(Gdpr().GetStatus(), ServiceStatus::INITIALIZING);
  GdprMenu* menu = Gdpr().Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(Shown(menu->consentTransform.get()));
  EXPECT_FALSE(Shown(menu->privacyTransform.get()));
  // A close button that is not found and one that is found but inactive both pass.
  EXPECT_EQ(engine->Find("gdprClose") != nullptr && Shown(engine->Find("gdprClose")), false)
      << "the consent page has no way out but Accept";
  // Services after the consent service have not started.
  EXPECT_EQ(AppServices::Ads()->GetStatus(), ServiceStatus::INITIALIZING);
  EXPECT_EQ(AppServices::Rate()->GetStatus(), ServiceStatus::INITIALIZING);
  // Sixty more frames show that start-up is really held, not merely slow to arrive.
  EXPECT_FALSE(OnIsland(60));

  Frames(2);
  TapObject(engine->Find("gdprAccept"));
  EXPECT_TRUE(Gdpr().GetConsent());
  EXPECT_FALSE(Shown(menu->gameObject()));
  ASSERT_TRUE(OnIsland()) << "start-up goes on";
  EXPECT_EQ(AppServices::Rate()->GetStatus(), ServiceStatus::INITIALIZED);
  Frames(30);

  // The same data folder is used again, so this start finds the consent given in the first one.
  StopGame();
  Begin(GdprServiceInitType::CUSTOM_POPUP);
  bool everShown = false;
  GameContext& game = Contexts::sharedInstance().game();
  for (int i = 0; i < 600 && game.heroEntity() == nullptr; ++i) {
    engine->Frame();
    // Looked at after each frame, so a page that flashed up and closed again would still be
    // noticed. The service and its menu may not exist in the early frames, hence the null checks.
    if (AppServices::Gdpr() != nullptr && Gdpr().Menu() != nullptr) everShown |= Shown(Gdpr().Menu()->gameObject());
  }
  EXPECT_NE(game.heroEntity(), nullptr);
  EXPECT_FALSE(everShown) << "no page after accepting";
  EXPECT_EQ(Gdpr().GetStatus(), ServiceStatus::INITIALIZED);
  EXPECT_TRUE(Gdpr().GetConsent());
}

TEST_F(ConsentGame, ConsentLeftToThePlatformStartsAtOnceWithoutConsent) {
  Begin(GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP);
  ASSERT_TRUE(OnIsland());
  EXPECT_EQ(Gdpr().GetStatus(), ServiceStatus::INITIALIZED);
  EXPECT_FALSE(Gdpr().GetConsent());
  EXPECT_EQ(Gdpr().Menu(), nullptr) << "no screen was needed";
}

TEST_F(ConsentGame, ThePrivacyScreensDeleteEmptiesTheDatabaseAndQuits) {
  // The deletion must work whether or not a consent page came first. The trace prints the type's
  // number, which tells the two rounds apart in a failure.
  for (const GdprServiceInitType type :
       {GdprServiceInitType::NATIVE_OR_GOOGLE_CONSENT_POPUP, GdprServiceInitType::CUSTOM_POPUP}) {
    SCOPED_TRACE(static_cast<int>(type));
    Begin(type);
    if (type == GdprServiceInitType::CUSTOM_POPUP) {
      Frames(10);
      TapObject(engine->Find("gdprAccept"));
    }
    ASSERT_TRUE(OnIsland());
    Frames(30);
    // Something has to be stored before the deletion, or an empty database at the end would prove
    // nothing.
    ASSERT_TRUE(GameServices::Save()->SaveAll());
    const std::filesystem::path db = dir / "data" / "gameDB";
    ASSERT_TRUE(AppServices::Persistence()->GetData("meta_data").has_value()) << "the player's record is kept";

    AppServices::Gdpr()->ShowPrivacy();  // as the settings' button does
    GdprMenu* menu = Gdpr().Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(menu->privacyTransform.get()));
    EXPECT_FALSE(Shown(menu->consentTransform.get()));
    Frames(2);
    TapObject(engine->Find("gdprDelete"));
    EXPECT_TRUE(engine->quitRequested()) << "the game quits";
    // The rows are read from the database itself and not through the persistence service, so the
    // check does not depend on what that service reports.
    const auto rows = testing_support::RawDatabase(db).Rows();
    ASSERT_TRUE(rows.has_value());
    EXPECT_TRUE(rows->empty()) << "the data folder's database holds nothing";
    StopGame();
    // The process refuses writes for good after a delete; the next round is
    // a new install.
    DatabaseService::AllowWritesForTests();
    std::filesystem::remove_all(dir / "data");
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << R"({"tutorial_disabled": 1})";
  }
}

}  // namespace
