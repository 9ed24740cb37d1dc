/*
 * Keeps preferences as one JSON object in memory, which Open loads and Save writes back. Changes
 * raise dirty_, and Save clears it only once the new file is in place. An empty file_, before Open
 * or after a bad file could not be moved, makes Save return true without writing.
 */
#include "platform/engine/Prefs.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/KeepAside.h"
#include "platform/engine/Log.h"

namespace engine {

Prefs::Prefs() : values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

Prefs::~Prefs() = default;

bool Prefs::HasKey(const std::string& key) const { return (*values_).contains(key); }

// Values from an earlier file are dropped first, unsaved changes included.
void Prefs::Open(std::filesystem::path file) {
  file_ = std::move(file);
  (*values_) = nlohmann::json::object();
  dirty_ = false;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file_, ec);
  // A missing file is a normal first start, so nothing is logged.
  if (status.type() == std::filesystem::file_type::not_found) return;
  nlohmann::json parsed;
  std::string problem = "is not a file";
  if (std::filesystem::is_regular_file(status)) {
    std::ifstream in(file_);
    // Without exceptions a syntax error yields a discarded value, which is no object, so it takes
    // the same path as valid JSON of another kind, such as an array.
    parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    problem = "is not a JSON object";
  }
  if (parsed.is_object()) {
    (*values_) = std::move(parsed);
    return;
  }
  const std::filesystem::path aside = KeepAside(file_, {}, ec);
  if (ec) {
    // Saving would replace what could not be moved, so nothing is saved.
    Log::Error("Preferences file " + file_.string() + " " + problem + " and cannot be kept aside (" + ec.message() +
               "); starting with empty preferences that are not saved");
    file_.clear();
    return;
  }
  Log::Error("Preferences file " + file_.string() + " " + problem + "; kept as " + aside.string() +
             " and starting with empty preferences");
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
  auto it = (*values_).find(key);
  // Types are not converted: a value stored by SetInt answers the default in GetFloat, and the
  // other way round.
  return it != (*values_).end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
  auto it = (*values_).find(key);
  return it != (*values_).end() && it->is_number_float() ? it->get<float>() : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = (*values_).find(key);
  return it != (*values_).end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
  (*values_)[key] = value;
  dirty_ = true;
}

void Prefs::SetFloat(const std::string& key, float value) {
  (*values_)[key] = static_cast<double>(value);
  dirty_ = true;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
  (*values_)[key] = value;
  dirty_ = true;
}

// Deleting a key that is not there leaves dirty_ as it was.
void Prefs::DeleteKey(const std::string& key) { dirty_ |= (*values_).erase(key) > 0; }

void Prefs::DeleteAll() {
  dirty_ |= !(*values_).empty();
  (*values_) = nlohmann::json::object();
}

bool Prefs::Save() {
  if (!dirty_ || file_.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  auto tmp = file_;
  // The temporary file sits beside the target, so the rename replaces it in one step and a failed
  // write leaves the old file intact.
  tmp += ".tmp";
  {
    // The enclosing scope closes the stream before the rename.
    std::ofstream out(tmp, std::ios::trunc);
    out << (*values_).dump(2);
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
