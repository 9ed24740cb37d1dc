#pragma once

#include <optional>
#include <string>
#include <vector>

// Terms and their translations per language. The languages come from the
// resource "Localization/Languages" (a JSON array of {"name", "code",
// "enabled"}; English alone when it is missing), each language's texts from
// "Localization/<name>" (a JSON object of term to text).
class LocalizationPackage {
 public:
  struct Language {
    std::string name;
    std::string code;  // "en", or with a region "pt-BR"
    bool enabled = true;
    bool operator==(const Language&) const = default;
  };

  static const std::vector<Language>& Languages();
  // Replaces the language list (tools and tests); texts are read again.
  static void SetLanguages(std::vector<Language> languages);

  // An enabled language of that name; "English (Canada)" also finds "English".
  static bool HasLanguage(const std::string& name);
  // The name of the language with exactly that code; empty when none has it.
  static std::string GetLanguageFromCode(const std::string& code);
  // The codes of the enabled languages, in the list's order.
  static std::vector<std::string> GetAllLanguagesCode();

  static const std::string& CurrentLanguage();
  static std::string CurrentLanguageCode();
  // Re-localizes every enabled localize component.
  static void SetCurrentLanguage(const std::string& language);

  // The device's language by name when the list has it (by its full code,
  // else its language part), else the device's locale code as it is.
  static std::string DeviceLanguage();
  // Stands in for the OS locale ("es_ES.UTF-8", "pt-BR"); none: the OS's.
  static void SetDeviceLocale(std::optional<std::string> locale);

  // The translation of `term` in `language` (empty: the current one), or
  // none when it has no such term. Texts here are left to right, so fixing
  // for right-to-left scripts changes nothing.
  static std::optional<std::string> GetTranslation(const std::string& term, bool fixForRTL = true,
                                                   const std::string& language = {});
  static bool TryGetTranslation(const std::string& term, std::string& translation, bool fixForRTL = true,
                                const std::string& language = {});

  // Where a text is shown and its term has no translation, so the player
  // sees the term itself (or nothing): logs the warning `Missing term "X"`,
  // once per term, so each next one shows too. A text that is not shaped as
  // a term (names joined by '/', no blanks) is plain text shown as written
  // and logs nothing. The lookups above only ask, and log nothing.
  static void ReportMissingTerm(const std::string& term);

  // Forget loaded texts, the language list, the locale override, the
  // current language and the terms reported missing (tests, a changed
  // resource folder).
  static void Reset();
};
