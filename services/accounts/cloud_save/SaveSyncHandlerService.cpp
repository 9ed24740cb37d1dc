#include "services/accounts/cloud_save/SaveSyncHandlerService.h"

#include "framework/utils/Json.h"

SaveSyncHandlerService::SaveSyncHandlerService(SocialAuthService* socialAuth, SocialSaveService* socialSave)
    : socialAuthService(socialAuth), socialSaveService(socialSave) {}

void SaveSyncHandlerService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void SaveSyncHandlerService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

std::optional<std::string> SaveSyncHandlerService::GetAppVersionFallback(const DatabaseItems& items) {
  auto it = items.find("tutorial");
  if (it == items.end()) return std::nullopt;
  const Json record = Json::parse(it->second.data, nullptr, /*allow_exceptions=*/false);
  if (!record.is_object()) return std::nullopt;
  auto version = record.find("appVersion");
  if (version == record.end() || !version->is_string()) return std::nullopt;
  return version->get<std::string>();
}
