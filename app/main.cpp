// The game's entry point: picks the engine backend, runs the first scene and
// its frames.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Init.h"
#include "app/LocalServices.h"
#include "app/StartupScenes.h"
#include "app/console/ConsoleStartup.h"
#include "app/scripting/ScriptFunctionTable.h"
#include "devtools/console/ConsoleTypes.h"
#include "devtools/preview/PreviewTypes.h"
#include "ecs/Contexts.h"
#include "framework/utils/DateTime.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/WholeNumber.h"
#include "platform/attribution/AttributionClient.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/engine/InputScript.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObjects.h"
#include "platform/engine/SdlBackend.h"
#include "platform/engine/TermSignal.h"
#include "platform/engine/TypeRegistry.h"
#include "save/StateDump.h"
#include "screens/SceneTypes.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces a sanitizer through macros, Clang through __has_feature. The second test has an
// #if of its own because a compiler without __has_feature could not parse its call inside a shared
// condition. EndProcess reads the result.
#define ISLES_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ISLES_CHECKS_LEAKS 1
#endif
#endif

namespace {

// Goes to stdout for --help and to stderr after an unknown option or a missing value. Parse
// compares against its own literals, so a new option has to be added both here and there.
constexpr const char* kUsage =
    "usage: isles [options]\n"
    "  --headless          run without a window\n"
    "  --frames N          run N frames, then exit\n"
    "  --seed S            seed every random draw of the run (GUIDs included)\n"
    "  --clock INSTANT     where a headless run's clock starts, e.g. 2026-06-01T12:00:00Z\n"
    "                      (default 2026-01-01T00:00:00Z)\n"
    "  --data-dir DIR      where preferences and saves live\n"
    "                      (default: $XDG_DATA_HOME/isles or ~/.local/share/isles)\n"
    "  --scene NAME        open the scene NAME (resources/Scenes/NAME.json) instead of\n"
    "                      starting the game, e.g. --scene Gallery, Frames or Kit\n"
    "  --input FILE        replay the scripted touches of FILE (JSON, see README)\n"
    "  --screenshot FILE   write a PNG of the last frame\n"
    "  --dump FILE         write the player's state as JSON at exit\n"
    "  --services FILE     send analytics to the local stand-ins that FILE names (the services.json\n"
    "                      isles-services writes; default: $ISLES_SERVICES, else nothing is sent)\n"
    "  --deep-link URL     open the game through the deep link URL (needs --services)\n"
    "  --install-referrer LINK  start as a new install that came through the invite LINK\n"
    "  --offline           run as a device without internet (reachability: not reachable)\n"
    "  --platform-account NAME  the device's platform games account (local stand-in; needs --services)\n"
    "  --social-account NAME    the device's social network account (local stand-in; needs --services)\n"
    "  --google-account EMAIL   the account the Google sign-in takes (local stand-in; needs --services)\n"
    "  --verbose           write information lines to the log (always on headless)\n"
    "  --ad-simulator      show adverts from the simulator on the game's own screen in place of the\n"
    "                      ad network\n"
    "  --console           set the developer console up: three taps on the top-right\n"
    "                      corner, or Tab, open it\n"
    "  --help              show this text\n";

// The defaults mean "not given". An empty path or string counts as absent, which is why main can
// fill in the data folder and the services file after parsing.
struct Options {
  bool headless = false;
  bool verbose = false;
  bool console = false;
  bool adSimulator = false;
  bool offline = false;
  // -1 marks that no --frames was given; Parse refuses negative numbers, so it cannot be typed.
  int64_t frames = -1;
  // Optional because 0 is a valid seed and has to differ from no seed at all.
  std::optional<uint32_t> seed;
  // Unix seconds. Accepted only together with --headless, which main checks.
  std::optional<double> clock;
  std::filesystem::path dataDir;
  std::filesystem::path screenshot;
  std::filesystem::path dump;
  std::string scene;
  std::filesystem::path input;
  std::filesystem::path services;
  std::string deepLink;
  std::string installReferrer;
  std::string platformAccount;
  std::string socialAccount;
  std::string googleAccount;
};

// Leaves out untouched when the text is not a whole number, so callers test the result before they
// read it.
bool ParseInt(std::string_view text, int64_t& out) {
  const std::optional<int64_t> parsed = ParseWholeNumber<int64_t>(text);
  if (parsed) out = *parsed;
  return parsed.has_value();
}

// A variable that is set but empty counts as unset; otherwise an empty XDG_DATA_HOME would give
// the relative path "isles". With only HOME=/home/me the result is /home/me/.local/share/isles.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "isles";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "isles";
  return std::filesystem::current_path() / "isles-data";
}

// Returns an exit code when the program should stop here.
std::optional<int> Parse(int argc, char** argv, Options& o) {
  // Starts at 1 because argv[0] is the program. An option given twice keeps its last value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves i onto the value, so the loop does not read it again as an option. Whatever follows is
    // taken, even text with dashes: "--dump --verbose" names a dump file "--verbose" and leaves
    // verbose off.
    auto value = [&](const char* flag) -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "isles: %s needs a value\n%s", flag, kUsage);
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    int64_t n = 0;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      // Ends the parsing at once: options after --help are not looked at, while a bad one before
      // it has already returned 2.
      return 0;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--deep-link") {
      auto v = value("--deep-link");
      if (!v) return 2;
      o.deepLink = std::string(*v);
    } else if (arg == "--install-referrer") {
      auto v = value("--install-referrer");
      if (!v) return 2;
      o.installReferrer = std::string(*v);
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--console") {
      o.console = true;
    } else if (arg == "--ad-simulator") {
      o.adSimulator = true;
    } else if (arg == "--frames") {
      auto v = value("--frames");
      // The order of the tests matters: v may be read only once it is known to hold a value, and n
      // only once ParseInt has set it.
      if (!v || !ParseInt(*v, n) || n < 0) {
        std::fprintf(stderr, "isles: --frames takes a whole number of frames, 0 or more\n");
        return 2;
      }
      o.frames = n;
    } else if (arg == "--seed") {
      auto v = value("--seed");
      // The number is read as 64 bits so that 4294967296 is still seen as too large; the cast
      // below would turn it into 0.
      if (!v || !ParseInt(*v, n) || n < 0 || n > 0xFFFFFFFFll) {
        std::fprintf(stderr, "isles: --seed takes a whole number from 0 to 4294967295\n");
        return 2;
      }
      o.seed = static_cast<uint32_t>(n);
    } else if (arg == "--clock") {
      auto v = value("--clock");
      // A missing value and an unreadable instant both end up as an empty optional and share one
      // message.
      const std::optional<DateTime> at = v ? DateTime::ParseIso(*v) : std::nullopt;
      if (!at) {
        std::fprintf(stderr, "isles: --clock takes an instant such as 2026-06-01T12:00:00Z\n");
        return 2;
      }
      o.clock = at->ToUnixSeconds();
    } else if (arg == "--data-dir") {
      auto v = value("--data-dir");
      if (!v) return 2;
      o.dataDir = std::filesystem::path(*v);
    } else if (arg == "--screenshot") {
      auto v = value("--screenshot");
      if (!v) return 2;
      o.screenshot = std::filesystem::path(*v);
    } else if (arg == "--scene") {
      auto v = value("--scene");
      // An empty name is refused because main takes an empty scene as "not given" and would load
      // Init.
      if (!v || v->empty()) return 2;
      o.scene = std::string(*v);
    } else if (arg == "--input") {
      auto v = value("--input");
      if (!v) return 2;
      o.input = std::filesystem::path(*v);
    } else if (arg == "--services") {
      auto v = value("--services");
      // Refused when empty, as main would otherwise fall back to ISLES_SERVICES although the
      // option was given.
      if (!v || v->empty()) return 2;
      o.services = std::filesystem::path(*v);
    } else if (arg == "--platform-account" || arg == "--social-account") {
      // One branch serves both options, so the name is chosen again here for the message about a
      // missing value.
      auto v = value(arg == "--platform-account" ? "--platform-account" : "--social-account");
      if (!v || v->empty()) return 2;
      (arg == "--platform-account" ? o.platformAccount : o.socialAccount) = std::string(*v);
    } else if (arg == "--google-account") {
      auto v = value("--google-account");
      if (!v || v->empty()) return 2;
      o.googleAccount = std::string(*v);
    } else if (arg == "--dump") {
      auto v = value("--dump");
      if (!v) return 2;
      o.dump = std::filesystem::path(*v);
    } else {
      // A string_view carries no promise of a closing zero, so its length is passed as the
      // precision, which printf wants as an int.
      std::fprintf(stderr, "isles: unknown option %.*s\n%s", static_cast<int>(arg.size()), arg.data(), kUsage);
      return 2;
    }
  }
  return std::nullopt;
}

// By now the save, the files and the services are written and closed and
// every scene is torn down: what is left is memory the system takes back at
// once, which freeing object by object (the parsed templates, the entity
// pools) would cost a tenth of a short run. Under the sanitizers the process
// ends the long way, so their leak checks still see everything.
int EndProcess(int code) {
  // _Exit does not promise to write out buffered streams, so all C output is flushed first; a log
  // redirected to a file could otherwise lose its last lines.
  std::fflush(nullptr);
#ifndef ISLES_CHECKS_LEAKS
  // Runs no destructors and no atexit handlers. Work that must reach the disk has to be finished
  // before EndProcess is called, which is why main shuts the engine down by hand.
  std::_Exit(code);
#endif
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Parsing comes before any other work, so --help or a wrong option creates no folder and opens
  // no window.
  if (auto code = Parse(argc, argv, options)) return *code;
  engine::TermSignal::Install();
  // A player's terminal shows what went wrong, not the story of every frame.
  if (!options.headless && !options.verbose) engine::Log::SetConsoleSeverity(engine::LogSeverity::Warning);
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  // The command line wins over the environment, and an empty ISLES_SERVICES counts as unset.
  if (options.services.empty())
    if (const char* services = std::getenv("ISLES_SERVICES"); services && *services) options.services = services;
  // These settings are all made before Clients() is called further down.
  LocalServices::Configure(options.services);
  LocalServices::UseAdSimulator(options.adSimulator);
  LocalServices::SetDeviceAccounts(options.platformAccount, options.socialAccount);
  LocalServices::SetGoogleAccount(options.googleAccount);
  // A value that fails the test costs a warning, not the run. Both "://" and "/l/" must occur
  // somewhere in the text: "abc" has neither, so the install starts without a referrer.
  if (!options.installReferrer.empty()) {
    // Only the link's address counts here; the server knows its parameters.
    if (options.installReferrer.find("://") == std::string::npos ||
        options.installReferrer.find("/l/") == std::string::npos)
      engine::Log::Warning("--install-referrer: \"url\" does not read as an invite link; the install has none");
    else
      LocalServices::SetInstallReferrer(options.installReferrer);
  }
  std::error_code ec;
  // With an error_code the call reports a failure instead of throwing. A folder that already
  // exists is no error.
  std::filesystem::create_directories(options.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "isles: cannot use the data folder %s: %s\n", options.dataDir.c_str(), ec.message().c_str());
    return 1;
  }

  engine::EngineConfig config;
  config.dataDir = options.dataDir;
  // With --seed 7 this is false and the seed is 7; without the option it is true and the 0 below
  // only fills the field.
  config.randomSeed = !options.seed.has_value();
  config.seed = options.seed.value_or(0);
  config.clockStart = options.clock;
  // Checked here and not in Parse because options come in any order: when --clock is read, a
  // --headless behind it is still unknown.
  if (options.clock && !options.headless) {
    std::fprintf(stderr, "isles: --clock sets the clock of a headless run; add --headless\n");
    return 2;
  }
  std::unique_ptr<engine::Backend> backend;
  if (options.headless)
    backend = std::make_unique<engine::HeadlessBackend>();
  else
    backend = std::make_unique<engine::SdlBackend>();

  // The engine takes over the backend; the local pointer is empty from here on.
  engine::Engine engine(config, std::move(backend));
  // Set between construction and Start, so the first scene already finds the device offline.
  if (options.offline) engine.application().internetReachability = engine::NetworkReachability::NotReachable;
  std::string error;
  if (!engine.Start(error)) {
    std::fprintf(stderr, "isles: %s\n(no display? run with --headless)\n", error.c_str());
    return 1;
  }

  // Scripted runs want the whole story in their log.
  if (options.headless || options.verbose) Dbg::isLoggable = true;
  // Before the first frame: a services file that cannot serve is named once, at start.
  const LocalServiceClients clients = LocalServices::Clients();
  if (!options.deepLink.empty()) {
    // Held by the SDK until the attribution host listens at its start.
    attribution::DeepLink link;
    // The link is parsed before the service is looked for, so a malformed one is reported even
    // without --services. On failure the parser leaves the part it could not read in error. None
    // of the three outcomes stops the run.
    if (!attribution::ParseDeepLinkUrl(options.deepLink, false, link, error))
      engine::Log::Warning("--deep-link: the link does not read at \"" + error + "\"; nothing is opened");
    else if (clients.attribution == nullptr)
      engine::Log::Warning("--deep-link: no attribution service to receive the link; add --services");
    else
      clients.attribution->ReceiveDeepLink(std::move(link));
  }
  RegisterStartupScenes(engine.scenes());
  // Scenes and templates as files, made of the UI's components.
  InstallSceneFiles(engine);
  // The types join the global registry before the first scene is loaded, so files read from then
  // on can refer to them.
  RegisterPreviewTypes(engine::TypeRegistry::Global());
  RegisterConsoleTypes(engine::TypeRegistry::Global());
  // A scene opened directly skips the start-up, yet its data files hold scripts.
  ScriptFunctionTable::RegisterAll();
  if (!options.input.empty()) {
    std::vector<engine::ScriptedInput> steps;
    // A script that does not load ends the run with 2, unlike a bad deep link: a replay without
    // its touches would be a different run. The steps reach the input only after the whole file
    // was read.
    if (!engine::LoadInputScript(options.input, engine.application().screenHeight, steps, error)) {
      std::fprintf(stderr, "isles: --input: %s\n", error.c_str());
      return 2;
    }
    engine.input().SetScript(std::move(steps));
  }
  if (options.console) StartDeveloperConsole();
  if (!engine.scenes().Load(options.scene.empty() ? "Init" : options.scene)) return 1;

  // Returns when the run is over; everything below works on the state of the last frame.
  engine.Run(options.frames);
  // A run that keeps making objects it never hands back shows in these.
  Dbg::Log("Scene objects at the last frame: " + std::to_string(engine::CountSceneObjects(engine.scenes())) + ", " +
           std::to_string(engine::CountSceneObjects(engine.scenes(), true)) + " of them active");

  // From here on failures are collected instead of returned. A run whose start-up stopped can
  // still leave its screenshot and its dump, and both shutdowns below are reached.
  int code = 0;
  if (!Init::StartupError().empty()) {
    std::fprintf(stderr, "isles: start-up stopped: %s\n", Init::StartupError().c_str());
    code = 1;
  }
  if (!options.screenshot.empty()) {
    // Has to come before Shutdown, while the engine still has the last frame.
    if (engine.SaveScreenshot(options.screenshot, error))
      Dbg::Log("Screenshot written to " + options.screenshot.string());
    else {
      std::fprintf(stderr, "isles: %s\n", error.c_str());
      code = 1;
    }
  }
  if (!options.dump.empty()) {
    // Also before Shutdown, as it reads the live shared contexts. A failed write sets the exit
    // code to 1 but lets the run close normally.
    if (WriteMetaDump(Contexts::sharedInstance().meta(), options.dump, &Contexts::sharedInstance().game()))
      Dbg::Log("State written to " + options.dump.string());
    else {
      std::fprintf(stderr, "isles: cannot write the state to %s\n", options.dump.c_str());
      code = 1;
    }
  }
  // The engine goes first, so that work done while its scenes are torn down can still find the
  // local services.
  engine.Shutdown();
  LocalServices::Shutdown();
  return EndProcess(code);
}
