#include "services/engagement/forced_update/ForcedUpdateService.h"

#include <optional>
#include <stdexcept>

#include "framework/utils/Dbg.h"
#include "framework/utils/Version.h"
#include "platform/engine/Engine.h"
#include "services/accounts/remote_config/RemoteConfigService.h"

namespace {

std::optional<Version> Read(const std::string& text, const char* what) {
  try {
    return Version::Parse(text);
  } catch (const std::invalid_argument&) {
    Dbg::LogWarning(std::string("Forced update: the ") + what + " \"" + text +
                    "\" is not a version; nothing is forced");
    return std::nullopt;
  }
}

}  // namespace

ForcedUpdateService::ForcedUpdateService(RemoteConfigService* remoteConfig) : remoteConfigService(remoteConfig) {}

void ForcedUpdateService::OnInit() {
  remoteConfigService->OnRemoteConfigActivated.Subscribe(
      Event<>::Handler(this, &ForcedUpdateService::CheckForcedUpdate));
  Status = ServiceStatus::INITIALIZED;
}

void ForcedUpdateService::OnDestroy() {
  remoteConfigService->OnRemoteConfigActivated.Unsubscribe(
      Event<>::Handler(this, &ForcedUpdateService::CheckForcedUpdate));
  Status = ServiceStatus::DESTROYED;
}

void ForcedUpdateService::CheckForcedUpdate() {
  const std::string minText = remoteConfigService->GetRemoteConfig(RemoteConfigConstants::MinVersionKey).StringValue();
  const std::string appText = engine::Engine::Current().application().version;
  const std::optional<Version> minVersion = Read(minText, "minimum version");
  const std::optional<Version> appVersion = Read(appText, "application version");
  if (!minVersion || !appVersion) return;
  Dbg::Log("Forced Update MinVersion: " + minText + ", AppVersion: " + appText);
  if (*appVersion < *minVersion) OnForceToUpdate.Raise(minText);
}
