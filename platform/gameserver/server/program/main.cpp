// isles-gameserver: the game server on loopback, for the game and its tests.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/gameserver/server/AccountDataRpcs.h"
#include "platform/gameserver/server/Clans.h"
#include "platform/gameserver/server/GameServer.h"
#include "platform/gameserver/server/MailRpcs.h"
#include "platform/gameserver/server/SocialRpcs.h"
#include "platform/gameserver/server/StatusRpcs.h"

namespace {

constexpr const char* kUsage =
    "usage: isles-gameserver [options]\n"
    "  --host ADDR               address to listen on (127.0.0.1)\n"
    "  --port N                  port; 0 picks a free one (0)\n"
    "  --db FILE                 SQLite database file (in memory)\n"
    "  --key-file FILE           the server key, the file's first line (required)\n"
    "  --config FILE             JSON settings; each module reads its section\n"
    "  --token-lifetime S        seconds a session token holds (3600)\n"
    "  --refresh-lifetime S      seconds a refresh token holds (604800)\n"
    "  --tls-cert FILE           serve TLS on the port with this PEM certificate chain\n"
    "  --tls-key FILE            the certificate's PEM private key\n"
    "  --test-control            serve the test control API, to loopback peers\n"
    "  --control-secret-file F   the secret every control request must carry\n"
    "Prints \"listening HOST:PORT\" when ready; SIGTERM or SIGINT ends it.\n";

// The file's first line, without its end.
bool ReadSecret(const std::string& path, std::string& out) {
  std::ifstream in(path);
  // getline leaves the CR of a CRLF file in place, so the loop below strips it with any spaces at
  // the end: "abc \r" becomes "abc". Spaces at the front and tabs stay part of the secret.
  if (!in || !std::getline(in, out)) return false;
  while (!out.empty() && (out.back() == '\r' || out.back() == ' ')) out.pop_back();
  // A blank first line counts as no secret, even when later lines hold text.
  return !out.empty();
}

// Returns the exit status, so that main can end with "return Fail(...)". The text goes to stderr,
// which keeps stdout to the ready line and the server's own lines.
int Fail(const std::string& message) {
  std::cerr << "isles-gameserver: " << message << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  gameserver::GameServerOptions options;
  std::string keyFile, configFile, secretFile;
  bool lifetimeSet = false, refreshSet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option and moves i past it, so it must be called once per
    // option. For "--port 8080" at i = 1 it reads argv[2], and the loop goes on at 3. The next
    // argument is taken whatever it looks like, even when it starts with dashes.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    try {
      if (arg == "--help" || arg == "-h") {
        std::cout << kUsage;
        return 0;
      } else if (arg == "--host") {
        options.host = value();
      } else if (arg == "--port") {
        const int port = std::stoi(value());
        // Checked while still an int: cast to 16 bits first, 65536 would wrap to 0 and quietly ask
        // for a free port.
        if (port < 0 || port > 65535) return Fail("--port must be 0 to 65535");
        options.port = static_cast<uint16_t>(port);
      } else if (arg == "--db") {
        options.db = value();
      } else if (arg == "--key-file") {
        keyFile = value();
      } else if (arg == "--config") {
        configFile = value();
      } else if (arg == "--token-lifetime") {
        options.tokenLifetimeSeconds = std::stoll(value());
        // Remembers that the command line gave the lifetime, since the number alone cannot tell a
        // default from the same value typed out. The config file is read later and must not
        // override it.
        lifetimeSet = true;
      } else if (arg == "--refresh-lifetime") {
        options.refreshLifetimeSeconds = std::stoll(value());
        refreshSet = true;
      } else if (arg == "--tls-cert") {
        options.tlsCertFile = value();
      } else if (arg == "--tls-key") {
        options.tlsKeyFile = value();
      } else if (arg == "--test-control") {
        options.testControl = true;
      } else if (arg == "--control-secret-file") {
        secretFile = value();
      } else {
        return Fail("unknown option " + arg + "\n" + kUsage);
      }
    } catch (const std::exception&) {
      // Both a missing value and a number that stoi or stoll cannot read end here.
      return Fail("bad value for " + arg);
    }
  }
  if (keyFile.empty() || !ReadSecret(keyFile, options.serverKey)) return Fail("--key-file names no readable key");
  if (!secretFile.empty() && !ReadSecret(secretFile, options.controlSecret))
    return Fail("--control-secret-file names no readable secret");
  // Comes after the secret file is read, so it tests the secret itself and not just that the
  // option was given.
  if (options.testControl && options.controlSecret.empty()) return Fail("--test-control needs --control-secret-file");
  if (!configFile.empty()) {
    std::ifstream in(configFile);
    // With exceptions off, bad syntax yields a discarded value. That is not an object, so the
    // check below turns it away together with arrays and plain values.
    options.config = nlohmann::json::parse(in, nullptr, false);
    if (!in || !options.config.is_object()) return Fail("--config " + configFile + " is not a JSON object");
    // The command line wins over the file, and the file over the default: "--token-lifetime 60"
    // with "token_lifetime": 600 in the file gives 60.
    if (!lifetimeSet)
      options.tokenLifetimeSeconds = options.config.value("token_lifetime", options.tokenLifetimeSeconds);
    if (!refreshSet)
      options.refreshLifetimeSeconds = options.config.value("refresh_lifetime", options.refreshLifetimeSeconds);
    options.bcryptCost = options.config.value("bcrypt_cost", options.bcryptCost);
  }
  // True when just one of the two is set; both or neither pass.
  if (options.tlsCertFile.empty() != options.tlsKeyFile.empty()) return Fail("--tls-cert and --tls-key go together");
  // Tested on the final values, after the file has had its say. Raising one lifetime alone can
  // fail here: a token lifetime of 700000 is refused beside a refresh lifetime of 604800.
  if (options.tokenLifetimeSeconds < 1 || options.refreshLifetimeSeconds < options.tokenLifetimeSeconds)
    return Fail("the refresh lifetime must be at least the token lifetime, which must be at least 1 s");

  // Every thread inherits the block, so only the wait below takes them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Must come before the server is built, as a thread takes its signal mask from the one that
  // starts it. A stop signal that arrives during set-up stays pending, and sigwait then returns at
  // once.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // Keeps whole lines apart when several threads print. It is declared before the server, and so
  // destroyed after it, because the server's callback holds a reference to it.
  std::mutex outMutex;
  gameserver::GameServer server(options, [&outMutex](const std::string& line) {
    std::lock_guard lock(outMutex);
    // endl flushes, so a program reading stdout through a pipe gets each line at once.
    std::cout << line << std::endl;
  });
  // The RPCs the server answers.
  try {
    // The RPCs are added before Start, so they are in place when the first request arrives. An
    // exception from any of these calls is reported as a config error and the server never starts.
    gameserver::AddStatusRpcs(server);
    gameserver::AddAccountRpcs(server);
    gameserver::AddStorageRpcs(server);
    gameserver::AddContentRpcs(server);
    gameserver::AddDailyRewardRpcs(server);
    gameserver::AddVoucherRpcs(server);
    gameserver::AddMailRpcs(server);
    gameserver::AddClanRpcs(server);
    gameserver::AddFriendRpcs(server);
    gameserver::AddGiftRpcs(server);
    gameserver::AddProfileRpcs(server);
    gameserver::AddInviteRpcs(server);
  } catch (const std::exception& e) {
    return Fail(std::string("--config: ") + e.what());
  }
  std::string error;
  if (!server.Start(error)) return Fail(error);
  {
    std::lock_guard lock(outMutex);
    // Prints the server's port and not the option, which may be 0 for a free one.
    std::cout << "listening " << options.host << ":" << server.port() << std::endl;
  }
  int received = 0;
  // Main sleeps here for as long as the server runs. Which of the two signals came makes no
  // difference.
  sigwait(&stopSignals, &received);
  server.Stop();
  return 0;
}
