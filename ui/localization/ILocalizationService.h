#pragma once

#include <string>

#include "framework/services/IService.h"

// Texts of the game in the player's language.
class ILocalizationService : public virtual IService {
 public:
  // True, with the translation, when the current language has the term.
  virtual bool TryGetTranslation(const std::string& term, std::string& translation) = 0;
  // The term's translation in the current language, else its English one.
  virtual std::string GetTranslation(const std::string& term) = 0;
};
