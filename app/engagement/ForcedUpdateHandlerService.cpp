/*
 * Shows a popup when the forced-update service reports a minimum version, and opens the store page
 * as that popup closes. OnInit subscribes to the signal and OnDestroy unsubscribes; in between,
 * each signal fills the popup from the translations and the two versions. The store address is
 * read from the deployment settings only when the popup closes.
 */
#include "app/engagement/ForcedUpdateHandlerService.h"

#include <memory>
#include <string>

#include "framework/settings/DeploymentSettings.h"
#include "framework/utils/CompositeFormat.h"
#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "services/engagement/forced_update/ForcedUpdateService.h"
#include "ui/localization/ILocalizationService.h"
#include "ui/popups/GenericPopupProperties.h"
#include "ui/registry/UIViews.h"
#include "ui/utils/UIHelper.h"

using MinVersionHandler = Event<const std::string&>::Handler;

namespace {

// The store page is the deployment's; an address that is not the web's is
// never handed to the system.
void OpenStorePage() {
  // Without settings the link becomes empty, fails the prefix test below and ends in the same
  // logged error as a wrong address.
  const std::unique_ptr<DeploymentSettings> settings = DeploymentSettings::Load();
  const std::string link = settings ? settings->storeLink : std::string();
  if (!link.starts_with("https://") && !link.starts_with("http://")) {
    Dbg::LogError("The store page is not set: \"storeLink\" of " + std::string(DeploymentSettings::path) +
                  " is missing or not an http(s) address");
    return;
  }
  engine::Engine::Current().OpenURL(link);
}

// The versions filled into the body's {0}/{1}; a translation that does not
// take them is shown with the versions after it, never without them.
std::string UpdateText(ILocalizationService* localization, const std::string& appVersion,
                       const std::string& minVersion) {
  const std::string format = UIHelper::Translate("UI/forced_update/text", localization);
  // The order fixes the placeholders: {0} is the running version, {1} the minimum one.
  const FormatArgument versions[] = {appVersion, minVersion};
  std::string text, error;
  if (CompositeFormat::TryFormat(format, versions, text, error)) return text;
  Dbg::LogError("The update text \"UI/forced_update/text\" does not format: " + error);
  // With version 1.2.0 running and 1.3.0 required, the raw text is followed by a second line,
  // `1.2.0/1.3.0`.
  return format + "\n" + appVersion + "/" + minVersion;
}

}  // namespace

ForcedUpdateHandlerService::ForcedUpdateHandlerService(ForcedUpdateService* forcedUpdate,
                                                       ILocalizationService* localization)
    : forcedUpdateService(forcedUpdate), localization(localization) {}

void ForcedUpdateHandlerService::OnInit() {
  forcedUpdateService->OnForceToUpdate.Subscribe(MinVersionHandler(this, &ForcedUpdateHandlerService::OnForceToUpdate));
  Status = ServiceStatus::INITIALIZED;
}

void ForcedUpdateHandlerService::OnDestroy() {
  // Names the same object and method as the subscription in OnInit; a change to one has to be made
  // to the other.
  forcedUpdateService->OnForceToUpdate.Unsubscribe(
      MinVersionHandler(this, &ForcedUpdateHandlerService::OnForceToUpdate));
  Status = ServiceStatus::DESTROYED;
}

void ForcedUpdateHandlerService::OnForceToUpdate(const std::string& minVersion) {
  const std::string appVersion = engine::Engine::Current().application().version;
  // This action captures the two versions by reference, so it must run before the method returns.
  // The closing action inside it captures nothing and can run later.
  UIViews::Popup::Generic.Show([&](GenericPopupProperties& popup) {
    popup.title = UIHelper::Translate("UI/forced_update/title", localization);
    popup.text = UpdateText(localization, appVersion, minVersion);
    popup.buttonText = UIHelper::Translate("UI/forced_update/ok", localization);
    popup.onBeforeDisappear = [] {
      Dbg::Log("Quiting the application...");
      OpenStorePage();
    };
  });
}
