#pragma once

// The older save sync as the framework builds it: the platform sign-in, the
// saved-games service and its sync, and the game's handler, over the game's
// own database and core persistence and the real platform stand-in on
// loopback.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/signin/PlatformAccountsFixture.h"
#include "save/database/DatabaseService.h"
#include "services/accounts/cloud_save/SaveSyncHandlerService.h"
#include "services/accounts/cloud_save/SaveSyncServiceGooglePlay.h"
#include "services/accounts/cloud_save/SaveSyncUtils.h"
#include "services/accounts/social/SocialAuthService.h"
#include "services/accounts/social/SocialSaveService.h"
#include "services/ads/analytics/AbstractAnalyticsAdapter.h"
#include "services/ads/analytics/AnalyticsService.h"
#include "support/AccountServices.h"
#include "ui/registry/UIViews.h"

namespace save_sync_testing {

constexpr const char* kAccount = "ada";
constexpr const char* kMain = "GameSave";

// What the sync told the game, in order: each analytics event by name with
// its data, and "reload" for each restart asked for.
struct Told {
  std::string name;
  Json data;
};

class Recording final : public AbstractAnalyticsAdapter {
 public:
  explicit Recording(std::vector<Told>* into) : AbstractAnalyticsAdapter(AnalyticsEventType::Framework), into(into) {}
  void TrackCustomEvent(const std::string& name, const Json& data, const PayloadRegistry&,
                        const PayloadRegistry&) override {
    into->push_back({name, data});
  }

 private:
  std::vector<Told>* into;
};

class SaveSyncGooglePlayTest : public signin_testing::PlatformAccountsTest {
 protected:
  void SetUp() override {
    PlatformAccountsTest::SetUp();
    engine().application().version = "1.8.2";
    AnalyticsAdapterMap adapters;
    adapters.Add(std::make_unique<Recording>(&told));
    services = std::make_unique<testing_support::PlayerServices>(std::move(adapters));
    // The game's social network sign-in is not what this path reads.
    socialAuth = std::make_unique<SocialAuthService>(
        SocialAuthConfig(FacebookAppType::None, /*useFacebookSignIn=*/false, /*initializeOnBackground=*/true),
        mono.get(), services->analytics.get());
    socialSave = std::make_unique<SocialSaveService>(
        SocialSaveConfig(&SaveSyncHandlerService::GetAppVersionFallback, /*isAutoRecover=*/false,
                         /*isSaveToCloudEnabled=*/false),
        mono.get(), services->user.get(), services->database.get(), services->analytics.get(),
        services->persistence.get(), socialAuth.get());
    handler = std::make_unique<SaveSyncHandlerService>(socialAuth.get(), socialSave.get());
    handler->reloadGame = [this](const std::function<void()>&) { told.push_back({"reload", Json()}); };
    sync = dynamic_cast<SaveSyncServiceGooglePlay*>(socialSave->GetSaveSyncService());
    ASSERT_NE(sync, nullptr);
    sync->OnRecoverResult +=
        Event<const RecoverData&>::Handler::From([this](const RecoverData& data) { results.push_back(data); }, this);
    socialAuth->OnInit();
    socialSave->OnInit();
    handler->OnInit();
    ClearPopups();
  }
  void TearDown() override {
    SettleQuiet();
    if (handler) handler->OnDestroy();
    if (socialSave) socialSave->OnDestroy();
    if (socialAuth) socialAuth->OnDestroy();
    handler.reset();
    socialSave.reset();
    socialAuth.reset();
    ClearPopups();
    PlatformAccountsTest::TearDown();
  }
  static void ClearPopups() {
    UIViews::Popup::Generic.ClearShown();
    UIViews::Popup::RecoverResult.ClearShown();
  }

 public:  // the cases' tables arrange through these
  // The start-up's sign-in; the sync opens the saved game after it.
  void SignIn() {
    const int opens = server->CallCount("saved/open");
    socialAuth->ContinueInitialization();
    ASSERT_TRUE(Settle([&] { return sync->IsCloudDataOpened() && server->CallCount("saved/open") > opens; }));
  }
  std::string Player() { return server->PlayerId(kAccount); }
  // The local progress and owner, saved as the game saves its settings.
  void SetLocal(int32_t eventIndex, const std::string& googleId) {
    services->persistence->SetValue(AnalyticsService::EVENT_INDEX, eventIndex);
    services->persistence->SetValue(SaveSyncServiceGooglePlay::GoogleIdKey, googleId);
    services->persistence->Save(true);
  }
  // A copy of this install's database as another install of the given
  // version would have written it at that progress, for that player.
  DatabaseItems CopyAt(int32_t eventIndex, const std::string& googleId, const std::string& appVersion) {
    DatabaseItems copy = services->database->GetAll();
    SaveSyncUtils::SetToCorePersistence(copy, SaveSyncConstants::EventIndexKey, eventIndex);
    SaveSyncUtils::SetToCorePersistence(copy, SaveSyncServiceGooglePlay::GoogleIdKey, googleId);
    SaveSyncUtils::SetToCorePersistence(copy, SaveSyncConstants::UserIdKey, "cloud-user");
    SaveSyncUtils::SetToPersistenceDict(copy, SaveSyncConstants::AppVersionKey, appVersion);
    return copy;
  }
  // The saved game as the platform keeps it: the bytes, played time = index.
  void PutCloud(const std::string& bytes, int64_t playedSeconds) {
    ASSERT_TRUE(server->PutSavedGame(kAccount, kMain, bytes, playedSeconds * 1000));
  }
  void PutCloud(const DatabaseItems& copy) {
    PutCloud(SaveSyncUtils::ToBytes(copy).first, SaveSyncUtils::GetLastSavedEventIndex(copy));
  }
  // Opens the saved game again (its metadata now holds the stored played
  // time), reads it and waits for the decision; none when the read's answer
  // brought none.
  std::optional<RecoverData> Decide() {
    const int opened = server->CallCount("saved/open");
    sync->DownloadCloudMetadata();
    EXPECT_TRUE(Settle([&] { return server->CallCount("saved/open") > opened && sync->CanRequestSaveToCloud(); }));
    const size_t before = results.size();
    const size_t refused = log.Count("Opened Saved Game couldn't be loaded");
    sync->DownloadCloudData();
    EXPECT_TRUE(
        Settle([&] { return results.size() > before || log.Count("Opened Saved Game couldn't be loaded") > refused; }));
    if (results.size() == before) return std::nullopt;
    return results.back();
  }
  // How the events came: their names in order.
  std::vector<std::string> ToldNames(size_t from = 0) const {
    std::vector<std::string> names;
    for (size_t i = from; i < told.size(); ++i) names.push_back(told[i].name);
    return names;
  }

  std::unique_ptr<testing_support::PlayerServices> services;
  std::unique_ptr<SocialAuthService> socialAuth;
  std::unique_ptr<SocialSaveService> socialSave;
  std::unique_ptr<SaveSyncHandlerService> handler;
  SaveSyncServiceGooglePlay* sync = nullptr;
  std::vector<RecoverData> results;
  std::vector<Told> told;
};

}  // namespace save_sync_testing
