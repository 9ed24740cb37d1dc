#pragma once

#include <string>
#include <vector>

#include "framework/services/IService.h"
#include "platform/engine/Delegate.h"

// Texts of the game in the player's language.
class ILocalizationService : public virtual IService {
 public:
  virtual void AddOnLanguageChanged(const engine::Action& listener) = 0;
  virtual void RemoveOnLanguageChanged(const engine::Action& listener) = 0;
  // The device's language, or English when the game lacks it.
  virtual void SetDeviceLanguage() = 0;
  // A language name or code; English for one the game does not have.
  virtual void SetLanguage(const std::string& language) = 0;
  // The term's translation in the current language, else its English one;
  // empty, and the term reported missing, when neither has it.
  virtual std::string GetTranslation(const std::string& term) = 0;
  // True, with the translation, when the current language has the term.
  virtual bool TryGetTranslation(const std::string& term, std::string& translation) = 0;
  virtual std::string GetLanguage() = 0;
  virtual std::string GetLanguageCode() = 0;
  // The codes after and before the current one, wrapping; the first code
  // when the current one is not listed.
  virtual std::string GetNextLanguageCode() = 0;
  virtual std::string GetPrevLanguageCode() = 0;
  virtual std::vector<std::string> GetAvailableLanguageCodes() = 0;
};
