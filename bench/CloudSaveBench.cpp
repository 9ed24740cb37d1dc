// The cloud save's costs on the main thread. Upload points: a frame of 1,000
// token-currency changes, each asking whether an upload may go (the check
// saves and re-reads "core_persistence"), beside the same frame without the
// handler and beside the 1,000 checks the per-frame answer saves. The upload's
// bytes: GetSaveData and the compression of a 1 MiB database, beside
// GetSaveData alone (what the main thread keeps once the compression runs on
// a worker) and the serialisation alone. The cloud is the local one over loopback; the check
// reads a cloud copy that is ahead, so it runs to its end and no upload
// starts. The cloud-save popup's once-a-second refresh, which serialises the
// 1 MiB database for its size, in a frame of the UI scene beside the same
// frame without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BenchEngine.h"
#include "core/config/ConfigManager.h"
#include "ecs/Contexts.h"
#include "framework/services/MonoService.h"
#include "framework/utils/compression/CompressionUtils.h"
#include "generated/ConfigEntity.h"
#include "generated/MetaContext.h"
#include "generated/MetaEventSystems.h"
#include "platform/cloud/CloudClient.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/local_services/EventLog.h"
#include "save/database/DatabaseUtils.h"
#include "screens/SceneTypes.h"
#include "screens/popups/CloudSavePopup.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncHandlerService.h"
#include "services/accounts/cloud_save/FirebaseSaveSyncService.h"
#include "services/accounts/firebase/FirebaseStorageService.h"
#include "tests/support/AccountServices.h"
#include "tests/support/Currencies.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/registry/UIViews.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

namespace {

constexpr int kChanges = 1000;

// A linked account with its storage and cloud save over the local cloud.
struct CloudSave {
  explicit CloudSave(BenchEngine& engine) {
    const std::filesystem::path dir = engine.dataDir() / "cloud-host";
    std::filesystem::create_directories(dir);
    server = std::make_unique<cloud_server::CloudServer>(
        "bench-key-0123456789", std::make_shared<local_services::EventLog>(dir / "events.jsonl"));
    std::string error;
    if (!server->Start(error)) return;
    server->EnableTestHooks(true);
    mono = std::make_unique<MonoService>();
    mono->OnInit();
    engine->Frame();
    client = std::make_unique<cloud::CloudClient>(
        cloud::CloudSettings{server->url(), server->key(), engine->resources().root() / "google-services.json",
                             [this](std::function<void()> action) {
                               std::lock_guard lock(mutex);
                               posted.push_back(std::move(action));
                             }});
    firebase = std::make_unique<FirebaseService>(client.get());
    while (!firebase->IsFirebaseReady()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    services = std::make_unique<testing_support::AccountServices>(mono.get(), firebase.get(), AnalyticsAdapterMap(),
                                                                  /*verbose=*/false);
    storage = std::make_unique<FirebaseStorageService>(services->auth.get(), services->dispatcher.get(),
                                                       CompressionType::SevenZip, "isles-local.storage", false);
    sync = std::make_unique<FirebaseSaveSyncService>(
        mono.get(), services->time.get(), services->persistence.get(), services->database.get(),
        services->analytics.get(), services->auth.get(), storage.get(), services->dispatcher.get(),
        Serializer::Protobuf, FirebaseSaveSyncService::AppPayload{}, false);
    services->auth->OnInit();
    storage->OnInit();
    Until(engine, [&] { return storage->IsInitialized(); });
    const std::string uid = services->auth->GetUserId();
    server->AttachEmail(uid, "bench@example.test", "bench-password", true);
    services->auth->RefreshFirebaseUser(true);
    Until(engine, [&] { return services->auth->IsEmailLoggedIn(); });
    // A cloud copy far ahead: every check reads it to the end and refuses.
    server->PlantObject(FirebaseSaveSyncService::SavePath(uid), "x",
                        {{"firebase_id", uid}, {"event_index", "1000000"}, {"app_version", "0.0.1"}});
    bool loaded = false;
    sync->LoadMetadata([&] { loaded = true; }, nullptr);
    Until(engine, [&] { return loaded; });
    ready =
        sync->CanSaveDataToCloud(true, false) == FirebaseSaveSyncError::NotAuthorizedToUploadMetadataProgressOverride;
  }
  ~CloudSave() {
    if (storage) storage->OnDestroy();
  }
  void Until(BenchEngine& engine, const std::function<bool()>& done) {
    for (int i = 0; i < 100000 && !done(); ++i) {
      std::deque<std::function<void()>> now;
      {
        std::lock_guard lock(mutex);
        now.swap(posted);
      }
      for (auto& action : now) action();
      engine->Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }

  std::unique_ptr<cloud_server::CloudServer> server;
  std::mutex mutex;
  std::deque<std::function<void()>> posted;
  std::unique_ptr<MonoService> mono;
  std::unique_ptr<cloud::CloudClient> client;
  std::unique_ptr<FirebaseService> firebase;
  std::unique_ptr<testing_support::AccountServices> services;
  std::unique_ptr<FirebaseStorageService> storage;
  std::unique_ptr<FirebaseSaveSyncService> sync;
  bool ready = false;
};

// 1,000 token currencies, each changed once in the frame.
std::vector<MetaEntity*> TokenCurrencies(Contexts& contexts) {
  std::vector<MetaEntity*> tokens;
  for (int i = 0; i < kChanges; ++i) {
    const std::string id = "bench_token_" + std::to_string(i);
    tokens.push_back(testing_support::MakeCurrency(contexts, id, 0));
    ConfigManager::GetConfig(id)->AddTag({"token"});
  }
  return tokens;
}

void ChangeAll(const std::vector<MetaEntity*>& tokens, MetaEventSystems& events, BenchEngine& engine) {
  for (MetaEntity* token : tokens) token->ReplaceCurrency(token->currency().amount + 1);
  events.Execute();
  engine->Frame();
}

void TokenFrame(benchmark::State& state, bool withHandler) {
  BenchEngine engine(true, 1767225600.0);
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  CloudSave cloud(engine);
  if (!cloud.ready) return state.SkipWithError("the cloud save did not reach its check");
  std::unique_ptr<FirebaseSaveSyncHandlerService> handler;
  if (withHandler) {
    handler = std::make_unique<FirebaseSaveSyncHandlerService>(cloud.sync.get(), nullptr);
    handler->OnInit();
  }
  MetaEventSystems events(contexts);
  const std::vector<MetaEntity*> tokens = TokenCurrencies(contexts);
  events.Execute();
  for (auto _ : state) ChangeAll(tokens, events, engine);
  if (handler) handler->OnDestroy();
  contexts.Reset();
}

void BM_UploadPointsTokenFrame(benchmark::State& state) { TokenFrame(state, true); }
BENCHMARK(BM_UploadPointsTokenFrame)->Unit(benchmark::kMillisecond);

void BM_UploadPointsTokenFrameWithoutHandler(benchmark::State& state) { TokenFrame(state, false); }
BENCHMARK(BM_UploadPointsTokenFrameWithoutHandler)->Unit(benchmark::kMillisecond);

// What the frame would cost if each change asked the cloud save itself.
void BM_UploadPointsUncachedChecks(benchmark::State& state) {
  BenchEngine engine(true, 1767225600.0);
  CloudSave cloud(engine);
  if (!cloud.ready) return state.SkipWithError("the cloud save did not reach its check");
  for (auto _ : state)
    for (int i = 0; i < kChanges; ++i) benchmark::DoNotOptimize(cloud.sync->CanSaveDataToCloud(true, false));
}
BENCHMARK(BM_UploadPointsUncachedChecks)->Unit(benchmark::kMillisecond);

// A database whose serialisation is about 1 MiB, of rows the size of the
// game's records.
void FillMegabyte(DatabaseService& database) {
  for (int i = 0; i < 256; ++i) {
    std::string text(4000, 'a' + static_cast<char>(i % 26));
    for (size_t k = 0; k < text.size(); k += 7) text[k] = static_cast<char>('0' + (k * 31 + i) % 10);
    database.SetData("bench_row_" + std::to_string(i), Json(text).dump(), false);
  }
}

void BM_CloudSaveGetSaveDataAndCompress1MiB(benchmark::State& state) {
  BenchEngine engine(true, 1767225600.0);
  CloudSave cloud(engine);
  if (!cloud.ready) return state.SkipWithError("the cloud save did not reach its check");
  FillMegabyte(*cloud.services->database);
  int64_t size = 0;
  for (auto _ : state) {
    const FirebaseSaveSyncService::SaveData data = cloud.sync->GetSaveData(false);
    if (!data.bytes) return state.SkipWithError("GetSaveData refused");
    size = static_cast<int64_t>(data.bytes->size());
    benchmark::DoNotOptimize(CompressionUtils::Compress(CompressionType::SevenZip, *data.bytes));
  }
  state.counters["serialised_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_CloudSaveGetSaveDataAndCompress1MiB)->Unit(benchmark::kMillisecond);

// What stays on the main thread now that the compression runs on a worker.
void BM_CloudSaveGetSaveDataOnly1MiB(benchmark::State& state) {
  BenchEngine engine(true, 1767225600.0);
  CloudSave cloud(engine);
  if (!cloud.ready) return state.SkipWithError("the cloud save did not reach its check");
  FillMegabyte(*cloud.services->database);
  for (auto _ : state) benchmark::DoNotOptimize(cloud.sync->GetSaveData(false));
}
BENCHMARK(BM_CloudSaveGetSaveDataOnly1MiB)->Unit(benchmark::kMillisecond);

void BM_CloudSaveSerialiseOnly1MiB(benchmark::State& state) {
  BenchEngine engine(true, 1767225600.0);
  DatabaseService database;
  database.OnInit();
  FillMegabyte(database);
  for (auto _ : state) benchmark::DoNotOptimize(DatabaseUtils::Serialize(Serializer::Protobuf, database.GetAll()));
}
BENCHMARK(BM_CloudSaveSerialiseOnly1MiB)->Unit(benchmark::kMillisecond);

// A frame of the UI scene with the cloud-save popup open and its refresh
// or, as the baseline, the same frame without the popup.
void PopupFrame(benchmark::State& state, bool withPopup) {
  BenchEngine engine(true, 1767225600.0);
  InstallSceneFiles(*engine);
  if (!engine->scenes().Load("UI")) return state.SkipWithError("the UI scene did not load");
  CloudSave cloud(engine);
  if (!cloud.ready) return state.SkipWithError("the cloud save did not reach its check");
  FillMegabyte(*cloud.services->database);
  CloudSavePopup* popup = nullptr;
  if (withPopup) {
    UIViews::Popup::CloudSave.Show();
    for (int i = 0; i < 30; ++i) engine->Frame();
    UIBase* frame = UIManager::GetModule<UIControlModule>()->popupLayer->Find(UIViews::Popup::CloudSave.ID());
    popup = frame ? dynamic_cast<CloudSavePopup*>(frame) : nullptr;
    if (popup == nullptr) return state.SkipWithError("the cloud-save popup did not open");
  }
  for (auto _ : state) {
    if (popup) popup->UpdateView(*cloud.sync);
    engine->Frame();
  }
  if (const FirebaseSaveSyncService::SaveData data = cloud.sync->GetSaveData(true); data.bytes)
    state.counters["local_size_bytes"] = static_cast<double>(data.bytes->size());
  UIViews::Popup::CloudSave.ClearShown();
}

void BM_CloudSavePopupRefreshFrame1MiB(benchmark::State& state) { PopupFrame(state, true); }
BENCHMARK(BM_CloudSavePopupRefreshFrame1MiB)->Unit(benchmark::kMillisecond);

void BM_CloudSaveFrameWithoutPopup(benchmark::State& state) { PopupFrame(state, false); }
BENCHMARK(BM_CloudSaveFrameWithoutPopup)->Unit(benchmark::kMillisecond);

}  // namespace
