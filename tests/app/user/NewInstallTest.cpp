#include <gtest/gtest.h>

#include <string>

#include "app/ServicesTestFixture.h"
#include "app/user/UserService.h"
#include "framework/services/IUserService.h"
#include "framework/utils/Dbg.h"
#include "save/persistence/ICorePersistenceService.h"

namespace {

using testing_support::ServicesTest;

// Launches of the whole framework over one data folder; between two, the
// save on quit writes the store and every service is destroyed.
class NewInstallTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    Dbg::isLoggable = true;
  }
  void TearDown() override {
    Dbg::isLoggable = false;
    ServicesTest::TearDown();
  }
  struct Launch {
    bool newInstall;
    std::string userId;
    std::string installDate;
    bool recorded;
  };
  Launch Start() {
    AppServices::Initialize();
    RunFrames(3);
    IUserService* user = AppServices::UserService();
    Launch launch{user->IsNewInstall(), user->GetUserId(), user->GetInstallTime().ToIsoString(),
                  AppServices::CorePersistenceService()->Has(UserService::INSTALL_RECORDED)};
    AppServices::CorePersistenceService()->Save(true);
    Reset();
    return launch;
  }
};

TEST_F(NewInstallTest, WithConsentAskedOutsideTheGameOnlyTheFirstLaunchIsANewInstall) {
  // The shipped settings ask for consent outside the game.
  const Launch first = Start();
  EXPECT_TRUE(first.newInstall);
  EXPECT_TRUE(first.recorded);
  EXPECT_EQ(log.Count("is new install => True"), 1u);
  const Launch second = Start();
  EXPECT_FALSE(second.newInstall);
  EXPECT_EQ(second.userId, first.userId);
  EXPECT_EQ(second.installDate, first.installDate);
  EXPECT_EQ(log.Count("is new install => False"), 1u);
}

TEST_F(NewInstallTest, WithTheGamesOwnConsentScreenEveryLaunchBeforeConsentIsANewInstall) {
  UseResources({{"VelkGdprSettings", R"({"initType": "CUSTOM_POPUP"})"}});
  const Launch first = Start();
  const Launch second = Start();
  EXPECT_TRUE(first.newInstall);
  EXPECT_TRUE(second.newInstall) << "consent was never accepted";
  EXPECT_EQ(second.userId, first.userId);
  EXPECT_FALSE(second.recorded);
}

// A store the game wrote before the marker: its first start wrote the
// install date, so an update does not count as a new install.
TEST_F(NewInstallTest, AStoreFromBeforeTheMarkerIsNoNewInstall) {
  Start();
  AppServices::Initialize();
  RunFrames(3);
  AppServices::CorePersistenceService()->Remove(UserService::INSTALL_RECORDED);
  AppServices::CorePersistenceService()->Save(true);
  Reset();
  EXPECT_FALSE(Start().newInstall);
}

}  // namespace
