#pragma once

#include "framework/services/AbstractService.h"
#include "framework/utils/Event.h"
#include "ui/localization/ILocalizationService.h"

class ICorePersistenceService;

// Translations from the localization package, with English where one is
// missing. The first run takes the device's language; every language set
// is kept in core persistence, and a later run leaves the package's own
// current language alone.
class LocalizationService final : public AbstractService, public ILocalizationService {
 public:
  static constexpr const char* LOCALIZATION_PERSISTENCE_KEY = "localization_persistence_key";
  static constexpr const char* kEnglish = "English";

  explicit LocalizationService(ICorePersistenceService* corePersistence);

  void OnInit() override;
  void OnDestroy() override;

  // Listeners run inside SetLanguage, before the language is stored.
  Event<> OnLanguageChanged;
  void AddOnLanguageChanged(const engine::Action& listener) override;
  void RemoveOnLanguageChanged(const engine::Action& listener) override;
  void SetDeviceLanguage() override;
  void SetLanguage(const std::string& language) override;
  std::string GetTranslation(const std::string& term) override;
  bool TryGetTranslation(const std::string& term, std::string& translation) override;
  std::string GetLanguage() override;
  std::string GetLanguageCode() override;
  std::string GetNextLanguageCode() override;
  std::string GetPrevLanguageCode() override;
  std::vector<std::string> GetAvailableLanguageCodes() override;

 private:
  std::string StepLanguageCode(int step);

  ICorePersistenceService* corePersistence;
};
