/*
 * Looks up translated texts by language and term, loading both the language list and each
 * language's terms from resources on first use. All functions share one process-wide state, which
 * caches what was read until SetLanguages or Reset drops it. A failed read is cached like a good
 * one: the list falls back to English and a language's terms stay empty. Changing the current
 * language stores it first and then has the live Localize components look up their terms again.
 */
#include "platform/localization/LocalizationPackage.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/localization/Localize.h"

namespace {

constexpr const char* kEnglish = "English";

// An empty `languages` means not read yet, and an empty `deviceLocale` means the environment
// decides. `loaded` is keyed by language name, then by term.
struct State {
  std::string language = kEnglish;
  std::optional<std::vector<LocalizationPackage::Language>> languages;
  std::optional<std::string> deviceLocale;
  std::map<std::string, std::map<std::string, std::string>> loaded;
  std::set<std::string> reported;
};

// Built on first call, so it does not depend on the initialization order of other statics.
State& state() {
  static State s;
  return s;
}

std::optional<std::string> ResourceText(const std::string& path) {
  if (!engine::Engine::HasCurrent()) return std::nullopt;
  return engine::Engine::Current().resources().LoadText(path);
}

std::vector<LocalizationPackage::Language> ReadLanguages() {
  const std::vector<LocalizationPackage::Language> english{{kEnglish, "en", true}};
  const auto text = ResourceText("Localization/Languages");
  if (!text) return english;
  // With exceptions turned off, malformed text gives a discarded value that is neither array nor
  // object, so it ends in the error below.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  std::vector<LocalizationPackage::Language> languages;
  if (json.is_array())
    for (const auto& entry : json) {
      if (!entry.is_object() || !entry.value("name", nlohmann::json()).is_string() ||
          !entry.value("code", nlohmann::json()).is_string()) {
        // One malformed entry rejects the whole list, including the good entries before it.
        languages.clear();
        break;
      }
      // A missing "enabled" counts as true; any present value other than true, such as "yes",
      // disables the language.
      languages.push_back({entry["name"].get<std::string>(), entry["code"].get<std::string>(),
                           !entry.contains("enabled") || entry["enabled"] == true});
    }
  if (languages.empty()) {
    engine::Log::Error("Localization/Languages is not a JSON array of {\"name\", \"code\", \"enabled\"}; English only");
    return english;
  }
  return languages;
}

// The reference points into the cache and stays valid while other languages are added, but not
// past SetLanguages or Reset.
const std::map<std::string, std::string>& Terms(const std::string& language) {
  auto& loaded = state().loaded;
  if (auto it = loaded.find(language); it != loaded.end()) return it->second;
  // The entry is made before reading, so a missing or malformed resource is tried, and logged,
  // only once.
  auto& terms = loaded[language];
  const auto text = ResourceText("Localization/" + language);
  if (!text) return terms;
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    engine::Log::Error("Localization/" + language + " is not a JSON object of term to text");
    return terms;
  }
  // Values that are not strings, such as nested objects, are skipped and count as missing terms.
  for (const auto& [term, value] : json.items())
    if (value.is_string()) terms[term] = value.get<std::string>();
  return terms;
}

// "English (Canada)" -> "English".
std::string WithoutRegion(const std::string& name) {
  const size_t open = name.find(" (");
  return open == std::string::npos ? name : name.substr(0, open);
}

// An exact name wins over a match without region. With only "English (UK)" listed, "English
// (Canada)" is cut to "English" and finds it; among several, the first in the list is taken. The
// pointer refers into the language list and dies when that is replaced.
const LocalizationPackage::Language* FindLanguage(const std::string& name) {
  for (const auto& language : LocalizationPackage::Languages())
    if (language.enabled && language.name == name) return &language;
  const std::string bare = WithoutRegion(name);
  for (const auto& language : LocalizationPackage::Languages())
    if (language.enabled && WithoutRegion(language.name) == bare) return &language;
  return nullptr;
}

std::string OsLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // "C" and "POSIX" name no language, so the next variable is tried.
    if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX") return value;
  }
  return {};
}

// "UI/shop/title": names of letters, digits and '_' joined by '/', the
// first starting with a letter ("3/5" is a count).
bool IsTerm(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  bool slash = false;
  // True while the current part has at least one character. "UI/shop" passes; "UI//shop" fails at
  // the second slash, "UI/" at the end, and "shop" for having no slash.
  bool name = false;
  for (const char c : text) {
    if (c == '/') {
      if (!name) return false;
      slash = true;
      name = false;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      name = true;
    } else {
      return false;
    }
  }
  return slash && name;
}

}  // namespace

const std::vector<LocalizationPackage::Language>& LocalizationPackage::Languages() {
  auto& languages = state().languages;
  // The English fallback is stored too, so a call made before an engine exists settles the list
  // until SetLanguages or Reset.
  if (!languages) languages = ReadLanguages();
  return *languages;
}

void LocalizationPackage::SetLanguages(std::vector<Language> languages) {
  state().languages = std::move(languages);
  state().loaded.clear();
}

bool LocalizationPackage::HasLanguage(const std::string& name) { return FindLanguage(name) != nullptr; }

// Disabled languages are found as well, unlike in GetAllLanguagesCode.
std::string LocalizationPackage::GetLanguageFromCode(const std::string& code) {
  for (const auto& language : Languages())
    if (language.code == code) return language.name;
  return {};
}

std::vector<std::string> LocalizationPackage::GetAllLanguagesCode() {
  std::vector<std::string> codes;
  for (const auto& language : Languages())
    if (language.enabled) codes.push_back(language.code);
  return codes;
}

const std::string& LocalizationPackage::CurrentLanguage() { return state().language; }

// Empty when the current language is not in the list, which SetCurrentLanguage permits.
std::string LocalizationPackage::CurrentLanguageCode() {
  for (const auto& language : Languages())
    if (language.name == state().language) return language.code;
  return {};
}

void LocalizationPackage::SetCurrentLanguage(const std::string& language) {
  const Language* known = FindLanguage(language);
  // Stores the list's own spelling, so "English (Canada)" may become "English". An unknown name is
  // kept as given. This must precede LocalizeAll, whose components read it.
  state().language = known ? known->name : language;
  Localize::LocalizeAll();
}

std::string LocalizationPackage::DeviceLanguage() {
  std::string locale = state().deviceLocale ? *state().deviceLocale : OsLocale();
  // "es_ES.UTF-8" is cut to "es_ES", becomes "es-ES", and is looked up in full, then as "es". If
  // neither is listed, "es-ES" is returned.
  locale = locale.substr(0, locale.find_first_of(".@"));
  for (char& c : locale)
    if (c == '_') c = '-';
  if (std::string name = GetLanguageFromCode(locale); !name.empty()) return name;
  if (std::string name = GetLanguageFromCode(locale.substr(0, locale.find('-'))); !name.empty()) return name;
  return locale;
}

void LocalizationPackage::SetDeviceLocale(std::optional<std::string> locale) {
  state().deviceLocale = std::move(locale);
}

std::optional<std::string> LocalizationPackage::GetTranslation(const std::string& term, bool fixForRTL,
                                                               const std::string& language) {
  std::string translation;
  if (!TryGetTranslation(term, translation, fixForRTL, language)) return std::nullopt;
  return translation;
}

bool LocalizationPackage::TryGetTranslation(const std::string& term, std::string& translation, bool fixForRTL,
                                            const std::string& language) {
  (void)fixForRTL;
  // The name is used as it is, without FindLanguage's region matching. On a miss `translation` is
  // left untouched.
  const auto& terms = Terms(language.empty() ? state().language : language);
  auto it = terms.find(term);
  if (it == terms.end()) return false;
  translation = it->second;
  return true;
}

void LocalizationPackage::ReportMissingTerm(const std::string& term) {
  // The shape is tested first so plain texts never enter `reported`; insert tells whether the term
  // is new.
  if (!IsTerm(term) || !state().reported.insert(term).second) return;
  engine::Log::Warning("Missing term \"" + term + "\"");
}

void LocalizationPackage::Reset() { state() = State{}; }
