// isles-services: hosts the local stand-ins of the outside services, each on
// its own loopback port, and writes where they are to services.json for the
// game (--services FILE) and the tests.
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/ads/server/AdNetworkServer.h"
#include "platform/cloud/server/CloudServer.h"
#include "platform/local_services/EventLog.h"
#include "platform/local_services/StandIn.h"
#include "platform/panel/server/PanelServer.h"
#include "platform/signin/server/PlatformServer.h"

namespace {

// Printed for --help and after an unknown option, so it has to follow the options that main
// parses.
constexpr const char* kUsage =
    "usage: isles-services [options]\n"
    "  --dir DIR               where the host keeps services.json and events.jsonl\n"
    "                          (default: $XDG_DATA_HOME/isles-services or ~/.local/share/isles-services)\n"
    "  --analytics-port N      the event collector's port (default 0: a free one)\n"
    "  --attribution-port N    the attribution server's port (default 0: a free one)\n"
    "  --cloud-port N          the cloud server's port (default 0: a free one)\n"
    "  --platform-port N       the platform accounts' port (default 0: a free one)\n"
    "  --panel-port N          the panel server's port (default 0: a free one)\n"
    "  --panel-clock INSTANT   where the panel server's clock starts, e.g. 2026-06-01T12:00:00Z\n"
    "                          (a headless game's clock; default: the system clock)\n"
    "  --panel-prefix P        the bcrypt variant the panel takes: $2b$ (default) or $2a$\n"
    "  --ad-network-port N     the ad network's port (default 0: a free one)\n"
    "  --ad-network-key KEY    the SDK key the ad network takes (the game's settings hold it;\n"
    "                          default: $ISLES_AD_NETWORK_KEY, else none, and every call is refused)\n"
    "  --test-hooks            let /test/ on the cloud, platform and panel servers and the ad network fail, delay\n"
    "                          and count calls\n"
    "  --help                  show this text\n"
    "Runs until SIGTERM or SIGINT, which remove services.json.\n";

// Tries XDG_DATA_HOME, then HOME, then the current folder. A variable that is set but empty counts
// as unset, since it would otherwise give a path relative to the current folder.
std::filesystem::path DefaultDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "isles-services";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "isles-services";
  return std::filesystem::current_path() / "isles-services";
}

// Takes plain decimal digits only: no sign, space or empty text. "8080" builds up as 8, 80, 808,
// 8080, while "70000" passes the length check and fails the range check. 0 is accepted and asks
// for a free port.
std::optional<uint16_t> ParsePort(std::string_view text) {
  // Five digits are enough for 65535, and the limit keeps the sum below from overflowing.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

// "2026-06-01T12:00:00Z" as Unix seconds.
std::optional<double> ParseInstant(const std::string& text) {
  // strptime sets only the fields it parses, so the rest must start at zero.
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
  // The whole text has to match; a trailing character after the Z is refused.
  if (end == nullptr || *end != '\0') return std::nullopt;
  // timegm reads the fields as universal time, whatever the machine's zone: "1970-01-02T00:00:00Z"
  // gives 86400.
  return static_cast<double>(timegm(&tm));
}

// Only the owner reads it: it holds the keys. Written whole through a
// temporary file, so a reader never sees half of it.
bool WriteServicesFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
  // Placed beside the target, because rename replaces a file in one step only within the same file
  // system.
  const std::string temporary = file.string() + ".tmp";
  // The mode given here applies only when the file is created; the fchmod below also narrows a
  // temporary file left by an earlier run.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  ::fchmod(fd, 0600);
  size_t written = 0;
  // write may take fewer bytes than asked, so the loop goes on from where it stopped.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) {
      // Read before close, which may change errno.
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // Closed first, since close can still report a failed write; the rename then runs only if the
  // close succeeded, and an older file stays in place otherwise.
  if (::close(fd) != 0 || std::rename(temporary.c_str(), file.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

// Parses the options, starts the servers, publishes their addresses and waits for a stop signal.
// Returns 2 for a bad command line, 1 when the folder, a server or services.json fails, and 0
// after --help or a normal stop.
int main(int argc, char** argv) {
  std::filesystem::path dir;
  uint16_t analyticsPort = 0;
  uint16_t attributionPort = 0;
  uint16_t cloudPort = 0;
  uint16_t adNetworkPort = 0;
  std::string adNetworkKey;
  // Read before the options, so --ad-network-key replaces it.
  if (const char* key = std::getenv("ISLES_AD_NETWORK_KEY")) adNetworkKey = key;
  uint16_t platformPort = 0;
  uint16_t panelPort = 0;
  // Each server's port option, looked up by its name.
  const auto PortOption = [&](std::string_view arg) -> uint16_t* {
    if (arg == "--analytics-port") return &analyticsPort;
    if (arg == "--attribution-port") return &attributionPort;
    if (arg == "--cloud-port") return &cloudPort;
    if (arg == "--platform-port") return &platformPort;
    if (arg == "--panel-port") return &panelPort;
    if (arg == "--ad-network-port") return &adNetworkPort;
    // Null tells the parser that the name is not a port option, which leads to the unknown option
    // message.
    return nullptr;
  };
  // Left empty, the panel server's clock is not set at all.
  std::optional<double> panelClock;
  std::string panelPrefix = "$2b$";
  bool testHooks = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Options without a value must be handled above the next check, which demands a following
    // argument for all the others.
    if (arg == "--test-hooks") {
      testHooks = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "isles-services: unknown option or missing value: %s\n%s", argv[i], kUsage);
      return 2;
    }
    // Steps on to the value, so from here argv[i - 1] is the option's name. For "--panel-port
    // 8080", arg stays "--panel-port" and value is "8080".
    const std::string_view value = argv[++i];
    if (arg == "--dir") {
      dir = std::filesystem::path(value);
    } else if (arg == "--ad-network-key") {
      adNetworkKey = std::string(value);
    } else if (arg == "--panel-clock") {
      panelClock = ParseInstant(std::string(value));
      if (!panelClock) {
        std::fprintf(stderr, "isles-services: --panel-clock takes an instant such as 2026-06-01T12:00:00Z\n");
        return 2;
      }
    } else if (arg == "--panel-prefix") {
      if (value != "$2b$" && value != "$2a$") {
        std::fprintf(stderr, "isles-services: --panel-prefix takes $2b$ or $2a$\n");
        return 2;
      }
      panelPrefix = std::string(value);
    } else if (uint16_t* target = PortOption(arg)) {
      const std::optional<uint16_t> port = ParsePort(value);
      if (!port) {
        std::fprintf(stderr, "isles-services: %s takes a port from 0 to 65535\n", argv[i - 1]);
        return 2;
      }
      *target = *port;
    } else {
      std::fprintf(stderr, "isles-services: unknown option %s\n%s", argv[i - 1], kUsage);
      return 2;
    }
  }
  // Applied after parsing, so the environment matters only when --dir is absent or empty.
  if (dir.empty()) dir = DefaultDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "isles-services: cannot use the folder %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  // The events path goes into services.json, and a reader may have another working folder.
  dir = std::filesystem::absolute(dir);

  // The signals are taken by sigwait below, never by a handler.
  sigset_t stopSignals;
  // Blocked before the servers are made, because a new thread inherits the mask of the one that
  // starts it. A signal that comes during start-up stays pending until sigwait takes it.
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const std::filesystem::path eventsFile = dir / "events.jsonl";
  // One log shared by all six servers, so their events land in the same file.
  auto log = std::make_shared<local_services::EventLog>(eventsFile);
  // The keys are made here in the process, not configured, and clients learn them from
  // services.json. The ad network is the exception: its key comes from the caller.
  local_services::AnalyticsCollector collector(local_services::RandomHex32(), log, analyticsPort);
  local_services::AttributionServer attribution(local_services::RandomHex32(), log, attributionPort);
  cloud_server::CloudServer cloud(local_services::RandomHex32(), log, cloudPort);
  cloud.EnableTestHooks(testHooks);
  signin_server::PlatformServer platform(local_services::RandomHex32(), log, platformPort);
  platform.EnableTestHooks(testHooks);
  panel_server::PanelServer panel(panel_server::PanelServer::NewKey(), log, panelPort);
  panel.EnableTestHooks(testHooks);
  panel.SetTokenPrefix(panelPrefix);
  if (panelClock) panel.SetClock(*panelClock);
  ads_server::AdNetworkServer adNetwork(adNetworkKey, log, adNetworkPort);
  adNetwork.EnableTestHooks(testHooks);
  std::string error;
  // Stops at the first server that fails, whose message is left in error. services.json is not
  // written yet, so it never lists a host that did not start completely.
  if (!collector.Start(error) || !attribution.Start(error) || !cloud.Start(error) || !platform.Start(error) ||
      !panel.Start(error) || !adNetwork.Start(error)) {
    std::fprintf(stderr, "isles-services: %s\n", error.c_str());
    return 1;
  }

  // Built after every Start, when a server given port 0 has its real port. The ad network's entry
  // holds no key, as the game's settings have it.
  const nlohmann::json services = {
      {"pid", static_cast<int64_t>(::getpid())},
      {"events", eventsFile.string()},
      {"analytics", {{"url", collector.url()}, {"sdk_key", collector.key()}}},
      {"attribution", {{"url", attribution.url()}, {"dev_key", attribution.key()}}},
      {"cloud", {{"url", cloud.url()}, {"api_key", cloud.key()}}},
      {"platform", {{"url", platform.url()}, {"api_key", platform.key()}}},
      {"panel", {{"url", panel.url()}, {"key", panel.key()}}},
      {"ad_network", {{"url", adNetwork.url()}}},
  };
  const std::filesystem::path servicesFile = dir / "services.json";
  if (!WriteServicesFile(servicesFile, services.dump(2) + "\n", error)) {
    std::fprintf(stderr, "isles-services: cannot write %s: %s\n", servicesFile.c_str(), error.c_str());
    return 1;
  }
  std::printf("isles-services: event collector at %s, attribution server at %s; addresses in %s\n",
              collector.url().c_str(), attribution.url().c_str(), servicesFile.c_str());
  std::printf("isles-services: cloud at %s%s\n", cloud.url().c_str(), testHooks ? ", test hooks on" : "");
  std::printf("isles-services: platform accounts at %s\n", platform.url().c_str());
  std::printf("isles-services: panel at %s\n", panel.url().c_str());
  std::printf("isles-services: ad network at %s%s\n", adNetwork.url().c_str(),
              adNetworkKey.empty() ? ", no SDK key given: every call is refused" : "");
  // Output to a pipe or file is buffered, and sigwait may block for long; without the flush a
  // reader would not see the addresses.
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  // Removed before the servers stop, so that a client starting now does not pick up addresses
  // about to close. A failed removal does not hold up the shutdown.
  std::filesystem::remove(servicesFile, ec);
  collector.Stop();
  attribution.Stop();
  cloud.Stop();
  platform.Stop();
  panel.Stop();
  adNetwork.Stop();
  std::printf("isles-services: stopped (%s)\n", received == SIGINT ? "SIGINT" : "SIGTERM");
  return 0;
}
