#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/cloud/StorageServiceFixture.h"
#include "platform/engine/Application.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"
#include "services/ads/analytics/AnalyticsService.h"

namespace cloud_testing {

using SaveSync = FirebaseSaveSyncService;

// The cloud save over the account and storage services on the real cloud
// server, the local side the game's own database and core persistence.
class SaveSyncTest : public StorageServiceTest {
 protected:
  void SetUp() override {
    StorageServiceTest::SetUp();
    engine().application().version = "1.12.5";
  }
  void StartMore() override {
    SaveSync::AppPayload payload;
    payload.emplace_back("player_level", [this] { return Json(level.value_or(-1)); });
    sync = std::make_unique<SaveSync>(mono.get(), services->time.get(), services->persistence.get(),
                                      services->database.get(), services->analytics.get(), auth, storage.get(),
                                      services->dispatcher.get(), Serializer::Protobuf, std::move(payload), true);
    // The rules alone need no hooks; the flows run with them.
    if (withFlows) sync->OnInit();
  }
  void StopMore() override {
    if (sync && withFlows) sync->OnDestroy();
    sync.reset();
  }
  // Signed in with a verified e-mail, the storage ready.
  void StartLinked() {
    StartReady();
    ASSERT_EQ(server->AttachEmail(uid, "pat@example.test", "pat-password", true), 0);
    bool refreshed = false;
    auth->RefreshFirebaseUser(true);
    auth->OnUserRefreshed.Subscribe(Event<>::Handler::From([&refreshed] { refreshed = true; }, this));
    ASSERT_TRUE(Until([&] { return refreshed && auth->IsEmailLoggedIn(); }));
    auth->OnUserRefreshed.Clear();
  }
  void SetLocalIndex(int index) { services->persistence->SetValue(AnalyticsService::EVENT_INDEX, index); }
  void BindLocal(const std::string& id) { services->persistence->SetValue(SaveSync::FirebaseIdKey, id); }

  // Stores an object with the metadata, then loads it into the service the
  // way a metadata read does.
  void Cloud(const cloud::CustomMetadata& custom) {
    bool stored = false;
    storage->UploadFile(
        SaveSync::SavePath(uid), ByteArray{1}, custom, nullptr, [&](const cloud::StorageMetadata&) { stored = true; },
        nullptr);
    ASSERT_TRUE(Until([&] { return stored; }));
    LoadMetadata();
    // The last save was a full interval ago, unless a test says otherwise.
    ASSERT_TRUE(sync->LastSaveTimeUtc().has_value());
    engine().wallClock().SetManual(sync->LastSaveTimeUtc()->AddSeconds(SaveSync::SaveDataInterval).ToUnixSeconds());
  }
  void LoadMetadata() {
    bool done = false;
    storage->GetFileMetadata(
        SaveSync::SavePath(uid),
        [&](const cloud::StorageMetadata& record) {
          sync->SetMetadataLoaded(record);
          done = true;
        },
        [&](FirebaseStorageError, const std::string&) {
          sync->SetMetadataLoaded(std::nullopt);
          done = true;
        });
    ASSERT_TRUE(Until([&] { return done; }));
  }
  cloud::CustomMetadata Meta(const std::string& index) const {
    return {{SaveSync::FirebaseIdKey, uid}, {SaveSync::EventIndexKey, index}, {SaveSync::AppVersionKey, "1.12.5"}};
  }
  // A second object write needs the session that wrote the first.
  cloud::CustomMetadata WithSession(cloud::CustomMetadata custom) const {
    custom[SaveSync::LastSessionIdKey] = sync->SessionId();
    return custom;
  }

  bool withFlows = false;
  std::unique_ptr<SaveSync> sync;
  std::optional<int> level;
};

}  // namespace cloud_testing
