#include "app/engagement/ForcedUpdateHandlerService.h"

#include <memory>

#include "framework/settings/DeploymentSettings.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "services/engagement/forced_update/ForcedUpdateService.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"

using MinVersionHandler = Event<const std::string&>::Handler;

namespace {

// The store page is the deployment's; an address that is not the web's is
// never handed to the system.
void OpenStorePage() {
  const std::unique_ptr<DeploymentSettings> settings = DeploymentSettings::Load();
  const std::string link = settings ? settings->storeLink : std::string();
  if (!link.starts_with("https://") && !link.starts_with("http://")) {
    Dbg::LogError("The store page is not set: \"storeLink\" of " + std::string(DeploymentSettings::path) +
                  " is missing or not an http(s) address");
    return;
  }
  engine::Engine::Current().OpenURL(link);
}

}  // namespace

ForcedUpdateHandlerService::ForcedUpdateHandlerService(ForcedUpdateService* forcedUpdate)
    : forcedUpdateService(forcedUpdate) {}

void ForcedUpdateHandlerService::OnInit() {
  forcedUpdateService->OnForceToUpdate.Subscribe(MinVersionHandler(this, &ForcedUpdateHandlerService::OnForceToUpdate));
  Status = ServiceStatus::INITIALIZED;
}

void ForcedUpdateHandlerService::OnDestroy() {
  forcedUpdateService->OnForceToUpdate.Unsubscribe(
      MinVersionHandler(this, &ForcedUpdateHandlerService::OnForceToUpdate));
  Status = ServiceStatus::DESTROYED;
}

void ForcedUpdateHandlerService::OnForceToUpdate(const std::string& minVersion) {
  const std::string appVersion = engine::Engine::Current().application().version;
  UIViews::Popup::Generic.Show([&](GenericPopupProperties& popup) {
    popup.title = "Update required";
    popup.text = "There is a new update!\nPlease update your game to the latest version.<size=65%>\n\n" + appVersion +
                 "/" + minVersion;
    popup.buttonText = "OK";
    popup.onBeforeDisappear = [] {
      Dbg::Log("Quiting the application...");
      OpenStorePage();
    };
  });
}
