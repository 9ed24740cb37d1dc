#pragma once

#include <string>

// Terms and their translations per language, from the resources
// "Localization/<language>" (a JSON object of term to text).
class LocalizationPackage {
 public:
  static const std::string& CurrentLanguage();
  static void SetCurrentLanguage(const std::string& language);
  // The translation of `term` in the current language; the term itself when
  // it has none. Texts here are left to right, so fixing for right-to-left
  // scripts changes nothing.
  static std::string GetTranslation(const std::string& term, bool fixForRTL = true);
  // Forget loaded languages (tests, a changed resource folder).
  static void Reset();
};
