#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

// Player preferences: small typed key/values kept as a JSON file in the data
// folder. A read of the wrong type answers the default.
class Prefs {
 public:
  Prefs();
  ~Prefs();
  // Reads the file if it exists. A file that cannot be read, or a folder in
  // its place, is moved aside (".corrupt", then ".corrupt1", …) and the
  // error logged, so it is kept and start-up goes on.
  void Open(std::filesystem::path file);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file atomically if anything changed. Returns false (and logs)
  // when the write fails; the values stay in memory and dirty.
  bool Save();
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  // Held by pointer so that the engine header, which nearly every file
  // includes, does not parse the whole JSON library.
  std::unique_ptr<nlohmann::json> values_;
  bool dirty_ = false;
};

}  // namespace engine
