#include "platform/engine/Prefs.h"

#include <fstream>
#include <system_error>

#include "platform/engine/Log.h"

namespace engine {

void Prefs::Open(std::filesystem::path file) {
  file_ = std::move(file);
  values_ = nlohmann::json::object();
  dirty_ = false;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_);
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) {
    auto aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    Log::Error("Preferences file " + file_.string() + " is not a JSON object; kept as " + aside.string() +
               " and starting with empty preferences");
    return;
  }
  values_ = std::move(parsed);
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_number_float() ? it->get<float>() : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  values_[key] = value;
  dirty_ = true;
}

void Prefs::SetFloat(const std::string& key, float value) {
  values_[key] = static_cast<double>(value);
  dirty_ = true;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

void Prefs::DeleteKey(const std::string& key) { dirty_ |= values_.erase(key) > 0; }

void Prefs::DeleteAll() {
  dirty_ |= !values_.empty();
  values_ = nlohmann::json::object();
}

bool Prefs::Save() {
  if (!dirty_ || file_.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  auto tmp = file_;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << values_.dump(2);
    if (!out) {
      Log::Error("Could not write preferences to " + tmp.string());
      return false;
    }
  }
  std::filesystem::rename(tmp, file_, ec);
  if (ec) {
    Log::Error("Could not replace " + file_.string() + ": " + ec.message());
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
