#include "ui/localization/LocalizationService.h"

#include <utility>

#include "platform/localization/LocalizationPackage.h"

LocalizationService::LocalizationService(ICorePersistenceService* persistence) : corePersistence(persistence) {}

void LocalizationService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void LocalizationService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

bool LocalizationService::TryGetTranslation(const std::string& term, std::string& translation) {
  // The package answers the term itself when it has no translation.
  std::string text = LocalizationPackage::GetTranslation(term);
  if (text.empty() || text == term) return false;
  translation = std::move(text);
  return true;
}

std::string LocalizationService::GetTranslation(const std::string& term) {
  return LocalizationPackage::GetTranslation(term);
}
