/*
 * Fetches remote settings once the cloud platform is ready, asks again on each resume, then
 * activates them and raises OnRemoteConfigActivated. Control runs from OnReady through a post to
 * the main thread into StartOnMain, and on through defaults, fetch and activation, where each step
 * starts in the completion of the one before. Until the client exists, reads are answered from the
 * built-in defaults.
 */
#include "services/accounts/remote_config/RemoteConfigService.h"

#include <ctime>

#include "framework/services/MonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/cloud/CloudClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "services/accounts/firebase/FirebaseService.h"

namespace {

std::map<std::string, std::string> Defaults() {
  return {{RemoteConfigConstants::MinVersionKey, RemoteConfigConstants::DefaultMinVersion}};
}

// Whole seconds only: 90061999 ms becomes 90061 s and prints "1970-01-02 01:01:01".
std::string UtcText(int64_t unixMs) {
  const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

}  // namespace

RemoteConfigService::RemoteConfigService(MonoService* mono, FirebaseService* firebase)
    : monoService(mono), firebaseService(firebase) {}

RemoteConfigService::~RemoteConfigService() = default;

void RemoteConfigService::OnInit() {
  firebaseService->SubscribeOnReady(FirebaseService::ReadyHandler(this, &RemoteConfigService::OnReady));
  Status = ServiceStatus::INITIALIZED;
}

void RemoteConfigService::OnDestroy() {
  firebaseService->UnsubscribeOnReady(FirebaseService::ReadyHandler(this, &RemoteConfigService::OnReady));
  // The pause listener exists only if StartOnMain has run.
  if (started) monoService->RemovePauseListener(IMonoService::BoolAction(this, &RemoteConfigService::OnPause));
  alive.reset();
  Status = ServiceStatus::DESTROYED;
}

// May run on the readiness worker: the rest happens on the main thread.
void RemoteConfigService::OnReady() {
  cloud::CloudClient* cloudClient = firebaseService->Client();
  if (cloudClient == nullptr) return;
  cloudClient->Post([this, weak = std::weak_ptr<int>(alive)] {
    if (weak.lock()) StartOnMain();
  });
}

void RemoteConfigService::StartOnMain() {
  if (started) return;
  started = true;
  engine::Engine& engine = engine::Engine::Current();
  const std::filesystem::path dataDir = engine.config().dataDir;
  // An empty dataDir is passed on as it is, because appending the file name would give a relative
  // path in the working directory. The clock lambda turns seconds into milliseconds, so 12.5
  // becomes 12500.
  client = std::make_unique<cloud::RemoteConfigClient>(
      firebaseService->Client(), dataDir.empty() ? dataDir : dataDir / "remote_config_cache.json",
      [&engine] { return static_cast<int64_t>(engine.wallClock().Now() * 1000); });
  monoService->AddPauseListener(IMonoService::BoolAction(this, &RemoteConfigService::OnPause));
  EnsureDefaultsThenFetch();
}

void RemoteConfigService::OnPause(bool paused) {
  if (!paused) EnsureDefaultsThenFetch();
}

void RemoteConfigService::EnsureDefaultsThenFetch() {
  if (isDefaultsSet) return Fetch();
  client->SetDefaults(Defaults(), [this, weak = std::weak_ptr<int>(alive)](const cloud::TaskResult&) {
    if (!weak.lock()) return;
    isDefaultsSet = true;
    Fetch();
  });
}

void RemoteConfigService::Fetch() {
  // No retry is scheduled here; the next resume comes back through OnPause.
  if (engine::Engine::Current().application().internetReachability == engine::NetworkReachability::NotReachable) {
    Dbg::Log("Network is not reachable. Do not fetch FirebaseRemoteConfig.");
    return;
  }
  Dbg::Log("Fetching FirebaseRemoteConfig...");
  client->Fetch(RemoteConfigConstants::ConfigCacheExpirationMs,
                [this, weak = std::weak_ptr<int>(alive)](const cloud::TaskResult& fetch) {
                  if (weak.lock()) Activation(fetch);
                });
}

// Goes by the client's own fetch status, not by the task result. info is copied into the
// completion, so the logged time is the one read here.
void RemoteConfigService::Activation(const cloud::TaskResult&) {
  const cloud::ConfigInfo info = client->Info();
  if (info.lastFetchStatus != cloud::LastFetchStatus::Success) {
    engine::Log::Error(std::string("ActivateRemoteConfig was unsuccessful\nLastFetchStatus: ") +
                       cloud::ToString(info.lastFetchStatus));
    return;
  }
  client->Activate([this, weak = std::weak_ptr<int>(alive), info](const cloud::TaskResult&) {
    if (!weak.lock()) return;
    Dbg::Log("RemoteConfig loaded and ready for use. Last fetch time " + UtcText(info.fetchTimeMs) + ".");
    // Set before the event so that handlers already see it. The event is raised after each
    // activation, so handlers must bear repeats.
    IsRemoteConfigActivated = true;
    OnRemoteConfigActivated.Raise();
  });
}

// Before the client exists, a key without a built-in default gives a default-constructed
// ConfigValue.
cloud::ConfigValue RemoteConfigService::GetRemoteConfig(const std::string& key) const {
  if (client) return client->GetValue(key);
  const auto defaults = Defaults();
  const auto found = defaults.find(key);
  return found == defaults.end() ? cloud::ConfigValue{}
                                 : cloud::ConfigValue{found->second, cloud::ValueSource::Default};
}

std::map<std::string, cloud::ConfigValue> RemoteConfigService::GetRemoteConfig() const {
  std::map<std::string, cloud::ConfigValue> all;
  if (client) {
    all = client->GetAll();
  } else {
    for (const auto& [key, text] : Defaults()) all[key] = {text, cloud::ValueSource::Default};
  }
  // Only keys with the prefix are listed, whereas the single-key lookup applies no such filter.
  std::erase_if(all, [](const auto& entry) { return !entry.first.starts_with(RemoteConfigConstants::Prefix); });
  return all;
}
