/*
 * Turns a JSON services file into SDK clients and server addresses, all held in one process-wide
 * state. The setters fill that state first; the first Clients call builds from it, and later calls
 * hand out the same objects until Shutdown. Callbacks from the clients go into a locked queue,
 * which the frame update drains once AttachMono has hooked it up.
 */
#include "app/LocalServices.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/services/IMonoService.h"
#include "framework/utils/Dbg.h"
#include "platform/analytics/EventSdkClient.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/cloud/CloudClient.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/signin/Device.h"
#include "platform/signin/GamesPlatform.h"

namespace {

// Work the clients' workers hand to the main thread, run once per frame. An
// idle frame only reads a flag: it allocates nothing.
class MainThreadQueue {
 public:
  // The action is stored and the flag raised under one lock, so a Run that sees the flag finds the
  // action once it holds the lock.
  void Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
    pending_.store(true, std::memory_order_release);
  }
  void Run() {
    if (!pending_.load(std::memory_order_acquire)) return;
    // The batch is swapped out so the actions run without the lock: one that posts again would
    // otherwise block on a mutex its own thread holds. With three actions queued, a fourth posted
    // by one of them waits for the next frame.
    std::vector<std::function<void()>> now;
    {
      std::lock_guard lock(mutex_);
      now.swap(actions_);
      // Lowered under the same lock as the swap; otherwise a Post in between could lose its flag
      // while its action stayed queued.
      pending_.store(false, std::memory_order_relaxed);
    }
    for (auto& action : now) action();
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    actions_.clear();
    pending_.store(false, std::memory_order_relaxed);
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> actions_;
  std::atomic<bool> pending_{false};
};

struct Endpoint {
  std::string url;
  std::string key;
};

struct State {
  std::filesystem::path servicesFile;
  std::string installReferrer;
  std::string platformAccount;
  std::string socialAccount;
  std::string googleAccount;
  bool adSimulator = false;
  Endpoint platform;
  // Says that a build was tried, not that it produced clients.
  bool built = false;
  // Declared before the clients because members are destroyed in reverse order: the posters given
  // to the clients refer to this queue.
  MainThreadQueue queue;
  std::unique_ptr<analytics_sdk::EventSdkClient> eventSdk;
  std::unique_ptr<attribution::AttributionClient> attribution;
  std::unique_ptr<cloud::CloudClient> cloud;
  Endpoint panel;
  std::string adNetworkUrl;
};

State& Current() {
  static State state;
  return state;
}

// Needs both members as strings. An empty url also gives false, but by then `out` has been
// written; the key may be empty.
bool ReadEndpoint(const nlohmann::json& services, const char* name, const char* keyName, Endpoint& out) {
  const auto found = services.find(name);
  if (found == services.end() || !found->is_object()) return false;
  const auto url = found->find("url");
  const auto key = found->find(keyName);
  if (url == found->end() || !url->is_string() || key == found->end() || !key->is_string()) return false;
  out = {url->get<std::string>(), key->get<std::string>()};
  return !out.url.empty();
}

// Whether the server answers at all; at start-up, over loopback, so short.
bool Answers(const std::string& url, std::string& why) {
  http::HttpSettings settings;
  settings.connectTimeoutSeconds = 2;
  settings.timeoutSeconds = 3;
  http::HttpClient client(settings);
  // Blocks the calling thread, looking every millisecond, until the transfer is done.
  auto transfer = client.Send({http::Method::Get, url + "/health", {}, {}});
  while (!transfer->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (transfer->succeeded()) return true;
  // Without an error text the status code is the only reason to report.
  why = transfer->error().empty() ? "status " + std::to_string(transfer->statusCode()) : transfer->error();
  return false;
}

// The frame hook of the main-thread queue.
struct Pump {
  void Run() { Current().queue.Run(); }
};
// Lives as long as the program, since the update listener keeps its address.
Pump pump;

}  // namespace

namespace LocalServices {

// In this namespace, so its log lines carry its name.
static void Build(State& state) {
  const std::filesystem::path& file = state.servicesFile;
  // Returns nothing, so `return without(...)` logs and leaves Build in one statement. What was
  // already stored in the state stays.
  auto without = [&](const std::string& why) {
    Dbg::LogWarning("Local services: " + file.string() + " " + why + "; the game runs without them");
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return without("cannot be read");
  // With exceptions turned off, bad JSON gives a discarded value. That is not an object, so each
  // entry is skipped and the warning about the missing servers is reached.
  const nlohmann::json services = nlohmann::json::parse(in, nullptr, false);
  auto poster = [&queue = state.queue](std::function<void()> action) { queue.Post(std::move(action)); };
  engine::Engine& engine = engine::Engine::Current();
  if (services.is_object()) ReadEndpoint(services, "platform", "api_key", state.platform);
  // The cloud, panel and ad network entries are handled before the servers are probed, so an early
  // return below does not lose them.
  if (Endpoint cloud; services.is_object() && ReadEndpoint(services, "cloud", "api_key", cloud)) {
    cloud::CloudSettings settings;
    settings.url = cloud.url;
    settings.key = cloud.key;
    settings.projectFile = engine.resources().root() / "google-services.json";
    settings.poster = poster;
    state.cloud = std::make_unique<cloud::CloudClient>(std::move(settings));
  }
  // Read into a local first, so an entry with an empty url leaves no stray key in the state.
  if (Endpoint panel; services.is_object() && ReadEndpoint(services, "panel", "key", panel)) state.panel = panel;
  if (services.is_object())
    if (const auto adNetwork = services.find("ad_network"); adNetwork != services.end() && adNetwork->is_object())
      state.adNetworkUrl = adNetwork->value("url", std::string());
  Endpoint analytics;
  Endpoint attribution;
  if (!services.is_object() || !ReadEndpoint(services, "analytics", "sdk_key", analytics) ||
      !ReadEndpoint(services, "attribution", "dev_key", attribution))
    return without("does not name the event collector and the attribution server");
  std::string why;
  // Both servers must answer before either client is made. If only the collector answers, both
  // pointers stay null.
  if (!Answers(analytics.url, why)) return without("names " + analytics.url + ", which does not answer (" + why + ")");
  if (!Answers(attribution.url, why))
    return without("names " + attribution.url + ", which does not answer (" + why + ")");

  const std::filesystem::path dataDir = engine.config().dataDir;
  state.eventSdk = std::make_unique<analytics_sdk::EventSdkClient>(
      analytics_sdk::EventSdkSettings{analytics.url, analytics.key, dataDir, poster});
  state.attribution = std::make_unique<attribution::AttributionClient>(
      attribution::AttributionSettings{attribution.url, attribution.key, dataDir, poster, state.installReferrer});
  Dbg::Log("Local services: events go to " + analytics.url + " and " + attribution.url);
}

void Configure(std::filesystem::path servicesFile) { Current().servicesFile = std::move(servicesFile); }

void SetInstallReferrer(std::string link) { Current().installReferrer = std::move(link); }

void SetDeviceAccounts(std::string platformAccount, std::string socialAccount) {
  Current().platformAccount = std::move(platformAccount);
  Current().socialAccount = std::move(socialAccount);
}

void SetGoogleAccount(std::string email) { Current().googleAccount = std::move(email); }

const std::string& GoogleAccount() { return Current().googleAccount; }

void UseAdSimulator(bool on) { Current().adSimulator = on; }

bool AdSimulatorChosen() { return Current().adSimulator; }

void AttachMono(IMonoService* mono) {
  if (mono != nullptr) mono->AddUpdateListener(engine::Action(&pump, &Pump::Run));
}

LocalServiceClients Clients() {
  State& state = Current();
  if (!state.built) {
    // Set before building, so a Build that gives up is not repeated, with its blocking probes, on
    // the next call.
    state.built = true;
    if (!state.servicesFile.empty()) Build(state);
    // The platform's accounts answer from their stand-in; without one their
    // sign-ins fail as on a device whose platform does not answer.
    signin::DeviceSettings device;
    // Must follow Build, which fills in the platform entry. Without a services file the address is
    // empty, but the device is still configured with its accounts.
    device.url = state.platform.url;
    device.key = state.platform.key;
    device.poster = [&queue = state.queue](std::function<void()> action) { queue.Post(std::move(action)); };
    device.platformAccount = state.platformAccount;
    device.socialAccount = state.socialAccount;
    signin::ConfigureDevice(std::move(device));
  }
  // The state keeps ownership: these raw pointers are valid only until Shutdown.
  LocalServiceClients clients{state.eventSdk.get(), state.attribution.get(), state.cloud.get(),
                              state.panel.url,      state.panel.key,         state.adNetworkUrl};
  // The deployment's key wins over the local panel's.
  if (const char* key = std::getenv("ISLES_PANEL_KEY"); key != nullptr && *key != '\0') clients.panelKey = key;
  return clients;
}

// The clients go before the queue is cleared, so anything they post while closing is dropped too.
// The services file, accounts and referrer stay set, so the next Clients call builds again from
// them.
void Shutdown() {
  State& state = Current();
  state.eventSdk.reset();
  state.attribution.reset();
  state.cloud.reset();
  signin::GamesPlatform::Reset();
  signin::ConfigureDevice({});
  state.platform = {};
  state.panel = {};
  state.adNetworkUrl.clear();
  state.queue.Clear();
  state.built = false;
}

}  // namespace LocalServices
