#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/cloud/Task.h"

namespace cloud {

class CloudClient;

enum class LastFetchStatus { NoFetchYet, Success, Failure };
const char* ToString(LastFetchStatus status);

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
  int64_t fetchTimeMs = 0;  // Unix milliseconds of the fetch the values came from; 0: none
};

enum class ValueSource { Static, Default, Remote };

// One value, read as text, number or bool.
struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::Static;

  const std::string& StringValue() const { return text; }
  // 0 for a text that is not a number.
  double DoubleValue() const;
  // "true", "1", "yes", "on" (any case) are true; anything else false.
  bool BooleanValue() const;
};

// Remote configuration over the cloud client. Fetched values wait until
// Activate; a fetch younger than the cache expiration is answered from the
// cache file in the data folder, with the time of its network fetch.
class RemoteConfigClient {
 public:
  using NowMs = std::function<int64_t()>;

  // `cacheFile` empty: the cache lives only in memory.
  RemoteConfigClient(CloudClient* client, std::filesystem::path cacheFile, NowMs nowMs);

  void SetDefaults(std::map<std::string, std::string> defaults, Completion done);
  void Fetch(int64_t cacheExpirationMs, Completion done);
  // Succeeds with true when fetched values were made active.
  void Activate(Completion done);

  ConfigInfo Info() const;
  // The active value, else the default, else an empty static value.
  ConfigValue GetValue(const std::string& key) const;
  std::map<std::string, ConfigValue> GetAll() const;

 private:
  void ReadCache();
  void WriteCache() const;

  CloudClient* client_;
  // Fetch completions run through the poster, maybe after this is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::filesystem::path cacheFile_;
  NowMs nowMs_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  int64_t fetchedAtMs_ = 0;  // of the values in `fetched_`, 0: none
  bool fetchedPending_ = false;
  ConfigInfo info_;
};

}  // namespace cloud
