#pragma once

#include <filesystem>
#include <string>

class IMonoService;

namespace analytics_sdk {
class EventSdkClient;
}
namespace attribution {
class AttributionClient;
}
namespace cloud {
class CloudClient;
}

// The clients of the local stand-ins named by the services file. Both null
// when the game runs without one: then no event leaves the process.
struct LocalServiceClients {
  analytics_sdk::EventSdkClient* eventSdk = nullptr;
  attribution::AttributionClient* attribution = nullptr;
  // Null without a "cloud" entry; it is made whether or not the server
  // answers now, since its readiness does not ask the server.
  cloud::CloudClient* cloud = nullptr;
  // The panel server's address, from the services file's "panel" entry;
  // empty without one.
  std::string panelUrl;
  // The panel key: ISLES_PANEL_KEY, else the "panel" entry's "key"; never
  // logged.
  std::string panelKey;
  // The ad network's address from an "ad_network" entry; empty without one,
  // so the mediation SDK starts but loads nothing.
  std::string adNetworkUrl;
};

namespace LocalServices {

// The services file the run was given (--services or ISLES_SERVICES); empty:
// none. Read when the clients are first asked for.
void Configure(std::filesystem::path servicesFile);
// The device's platform games account and social account (empty: none, so
// their sign-ins fail); set before the clients are built.
void SetDeviceAccounts(std::string platformAccount, std::string socialAccount);
// The account the desktop's Google sign-in takes (empty: the host's default).
void SetGoogleAccount(std::string email);
const std::string& GoogleAccount();
// Adverts from the simulator on the game's own screen in place of the ad
// network's SDK; read when the framework services are built.
void UseAdSimulator(bool on);
bool AdSimulatorChosen();
// The link a new install came through; set before the clients are built.
void SetInstallReferrer(std::string link);
// The clients' callbacks run on the main thread, in the frame loop of this
// engine-loop bridge (the framework services' own).
void AttachMono(IMonoService* mono);
// Builds the clients over the engine's data folder on the first call; later
// calls return the same ones until Shutdown. A services file that does not
// read, or names a server that does not answer, gives one warning naming it,
// and no clients.
LocalServiceClients Clients();
// Keeps what is unsent in the queue files and ends the clients' workers.
void Shutdown();

}  // namespace LocalServices
