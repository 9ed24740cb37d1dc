#pragma once

#include "framework/services/AbstractService.h"
#include "ui/localization/ILocalizationService.h"

class ICorePersistenceService;

// Translations from the localization package. Choosing the language, and
// keeping the choice in core persistence, comes with the settings screen;
// until then the package's current language is used.
class LocalizationService final : public AbstractService, public ILocalizationService {
 public:
  explicit LocalizationService(ICorePersistenceService* corePersistence);

  void OnInit() override;
  void OnDestroy() override;

  bool TryGetTranslation(const std::string& term, std::string& translation) override;
  std::string GetTranslation(const std::string& term) override;

 private:
  ICorePersistenceService* corePersistence;
};
