#include "platform/localization/LocalizationPackage.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

struct State {
  std::string language = "English";
  std::map<std::string, std::map<std::string, std::string>> loaded;
};

State& state() {
  static State s;
  return s;
}

const std::map<std::string, std::string>& Terms(const std::string& language) {
  auto& loaded = state().loaded;
  if (auto it = loaded.find(language); it != loaded.end()) return it->second;
  auto& terms = loaded[language];
  if (!engine::Engine::HasCurrent()) return terms;
  const auto text = engine::Engine::Current().resources().LoadText("Localization/" + language);
  if (!text) return terms;
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    engine::Log::Error("Localization/" + language + " is not a JSON object of term to text");
    return terms;
  }
  for (const auto& [term, value] : json.items())
    if (value.is_string()) terms[term] = value.get<std::string>();
  return terms;
}

}  // namespace

const std::string& LocalizationPackage::CurrentLanguage() { return state().language; }

void LocalizationPackage::SetCurrentLanguage(const std::string& language) { state().language = language; }

std::string LocalizationPackage::GetTranslation(const std::string& term, bool fixForRTL) {
  (void)fixForRTL;
  const auto& terms = Terms(state().language);
  auto it = terms.find(term);
  return it == terms.end() ? term : it->second;
}

void LocalizationPackage::Reset() { state().loaded.clear(); }
