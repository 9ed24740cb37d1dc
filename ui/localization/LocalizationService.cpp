/*
 * Answers language and translation requests from the static LocalizationPackage, which also holds
 * the current language; the service itself keeps just its listeners and the persistence pointer. A
 * language change ends up in SetLanguage, whether it comes from the constructor, SetDeviceLanguage
 * or a caller. Lookups read the package directly, so they follow a change as soon as the package
 * has switched.
 */
#include "ui/localization/LocalizationService.h"

#include <algorithm>
#include <optional>

#include "platform/localization/LocalizationPackage.h"
#include "save/persistence/ICorePersistenceService.h"

// The persistence pointer is read here at once and kept for later writes, so it must be valid now
// and outlive the service.
LocalizationService::LocalizationService(ICorePersistenceService* persistence) : corePersistence(persistence) {
  const std::string stored = corePersistence->Get(LOCALIZATION_PERSISTENCE_KEY, std::string());
  // The stored value is tested for presence alone and is not applied. No listener can have been
  // added yet, so this first change notifies nobody.
  if (stored.empty()) SetDeviceLanguage();
}

void LocalizationService::OnInit() { Status = ServiceStatus::INITIALIZED; }

void LocalizationService::OnDestroy() { Status = ServiceStatus::DESTROYED; }

void LocalizationService::AddOnLanguageChanged(const engine::Action& listener) { OnLanguageChanged += listener; }

void LocalizationService::RemoveOnLanguageChanged(const engine::Action& listener) { OnLanguageChanged -= listener; }

void LocalizationService::SetDeviceLanguage() { SetLanguage(LocalizationPackage::DeviceLanguage()); }

// Takes the argument as a name first, then as a code. A code such as "fr" is turned into the
// package's name for it; a string that is neither gives an empty or unlisted name and ends as
// English.
void LocalizationService::SetLanguage(const std::string& language) {
  std::string name = language;
  if (!LocalizationPackage::HasLanguage(name)) {
    name = LocalizationPackage::GetLanguageFromCode(language);
    if (name.empty() || !LocalizationPackage::HasLanguage(name)) name = kEnglish;
  }
  // The package switches before the event, so a listener that asks for a translation gets the new
  // language.
  LocalizationPackage::SetCurrentLanguage(name);
  OnLanguageChanged.Raise();
  // Reads the language back from the package, so if a listener called SetLanguage itself, its
  // choice is what gets stored.
  corePersistence->Set(LOCALIZATION_PERSISTENCE_KEY, LocalizationPackage::CurrentLanguage());
}

std::string LocalizationService::GetTranslation(const std::string& term) {
  // No entry and an empty entry are treated alike here: both go on to English.
  std::string translation = LocalizationPackage::GetTranslation(term).value_or("");
  if (!translation.empty()) return translation;
  const std::optional<std::string> english = LocalizationPackage::GetTranslation(term, true, kEnglish);
  // Callers show what this gives: with neither, an empty text.
  if (!english) LocalizationPackage::ReportMissingTerm(term);
  return english.value_or("");
}

// Unlike GetTranslation, this neither falls back to English nor reports the term.
bool LocalizationService::TryGetTranslation(const std::string& term, std::string& translation) {
  return LocalizationPackage::TryGetTranslation(term, translation);
}

std::string LocalizationService::GetLanguage() { return LocalizationPackage::CurrentLanguage(); }

std::string LocalizationService::GetLanguageCode() { return LocalizationPackage::CurrentLanguageCode(); }

std::string LocalizationService::GetNextLanguageCode() { return StepLanguageCode(1); }

std::string LocalizationService::GetPrevLanguageCode() { return StepLanguageCode(-1); }

std::string LocalizationService::StepLanguageCode(int step) {
  const std::vector<std::string> codes = GetAvailableLanguageCodes();
  // The package always has English, so the list is never empty in the game.
  if (codes.empty()) return {};
  const auto it = std::find(codes.begin(), codes.end(), GetLanguageCode());
  if (it == codes.end()) return codes.front();
  // The count is signed and added before the remainder because % keeps the sign of a negative left
  // side. With 3 codes, stepping back from index 0 gives (0 - 1 + 3) % 3 = 2, and stepping on from
  // index 2 gives (2 + 1 + 3) % 3 = 0.
  const auto n = static_cast<std::ptrdiff_t>(codes.size());
  return codes[static_cast<size_t>((std::distance(codes.begin(), it) + step + n) % n)];
}

std::vector<std::string> LocalizationService::GetAvailableLanguageCodes() {
  return LocalizationPackage::GetAllLanguagesCode();
}
