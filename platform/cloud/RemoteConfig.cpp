/*
 * Keeps three maps of texts: the defaults, the last fetched values, and the active ones that
 * lookups prefer. Fetch fills the second from the network, or accepts it as it is when young
 * enough, and marks it pending; Activate then copies it into the active map. The cache file holds
 * the fetched map with its time; the constructor reads it, and each successful network fetch
 * writes it again. After construction one mutex guards the maps, the fetch time, the pending flag
 * and the info.
 */
#include "platform/cloud/RemoteConfig.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/cloud/CloudClient.h"
#include "platform/engine/Log.h"

namespace cloud {

const char* ToString(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::NoFetchYet: return "NoFetchYet";
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
  }
  return "Unknown";
}

double ConfigValue::DoubleValue() const {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // The whole text must be a number: "1.5" gives 1.5, while "1.5x" and an empty text give 0.
  return end == begin || *end != '\0' ? 0 : value;
}

bool ConfigValue::BooleanValue() const {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}

namespace {

// Only texts are values; anything else makes the whole answer unusable.
bool ReadValues(const nlohmann::json& object, std::map<std::string, std::string>& out) {
  if (!object.is_object()) return false;
  // Filled aside and moved out only at the end, so a refused answer leaves `out` untouched.
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : object.items()) {
    if (!value.is_string()) return false;
    values[key] = value.get<std::string>();
  }
  out = std::move(values);
  return true;
}

}  // namespace

RemoteConfigClient::RemoteConfigClient(CloudClient* client, std::filesystem::path cacheFile, NowMs nowMs)
    : client_(client), cacheFile_(std::move(cacheFile)), nowMs_(std::move(nowMs)) {
  ReadCache();
}

// Runs from the constructor, so it takes no lock. The values are neither active nor pending
// afterwards: a Fetch must accept them before Activate can use them.
void RemoteConfigClient::ReadCache() {
  if (cacheFile_.empty()) return;
  std::ifstream in(cacheFile_, std::ios::binary);
  if (!in) return;
  const nlohmann::json cache = nlohmann::json::parse(in, nullptr, false);
  std::map<std::string, std::string> values;
  // A missing "values" member reads as null, which ReadValues refuses, so the time and the values
  // are taken together or not at all.
  if (!cache.is_object() || !cache.contains("fetched_at_ms") || !cache["fetched_at_ms"].is_number_integer() ||
      !ReadValues(cache.value("values", nlohmann::json()), values)) {
    engine::Log::Warning("Remote config: the cache file does not read; the next fetch goes to the network");
    return;
  }
  fetched_ = std::move(values);
  fetchedAtMs_ = cache["fetched_at_ms"].get<int64_t>();
}

// Reads the fetched values and their time without locking, so the caller must hold the mutex.
void RemoteConfigClient::WriteCache() const {
  if (cacheFile_.empty()) return;
  const std::string text = nlohmann::json{{"fetched_at_ms", fetchedAtMs_}, {"values", fetched_}}.dump();
  const std::string temporary = cacheFile_.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  bool ok = fd >= 0;
  if (ok) {
    ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close stands on the left so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
  }
  if (!ok || std::rename(temporary.c_str(), cacheFile_.c_str()) != 0)
    engine::Log::Warning("Remote config: the cache file could not be written");
}

void RemoteConfigClient::SetDefaults(std::map<std::string, std::string> defaults, Completion done) {
  {
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
  }
  client_->Post([done = std::move(done)] {
    if (done) done(TaskResult::Success(true));
  });
}

void RemoteConfigClient::Fetch(int64_t cacheExpirationMs, Completion done) {
  // Taken before the request, so the age of the values counts from when they were asked for.
  const int64_t now = nowMs_();
  {
    std::lock_guard lock(mutex_);
    // A clock moved back makes the cache look young: only an age in range counts.
    const int64_t age = now - fetchedAtMs_;
    // With an expiration of 3600000, values fetched 600000 ms ago are accepted without a network
    // call. An expiration of 0 always goes to the network, since no age is both at least 0 and
    // below 0.
    if (fetchedAtMs_ > 0 && age >= 0 && age < cacheExpirationMs) {
      fetchedPending_ = true;
      // The time stays that of the network fetch, not of this call.
      info_ = {LastFetchStatus::Success, fetchedAtMs_};
      client_->Post([done = std::move(done)] {
        if (done) done(TaskResult::Success(true));
      });
      return;
    }
  }
  client_->Call("remote_config/fetch", nlohmann::json::object(),
                [this, alive = std::weak_ptr<int>(alive_), now, done = std::move(done)](const TaskResult& result) {
                  // Tested before any member is touched, since the client may be gone by now.
                  if (!alive.lock()) return;
                  TaskResult outcome = result;
                  std::map<std::string, std::string> values;
                  if (result.IsCompleted() && !ReadValues(result.value.value("values", nlohmann::json()), values))
                    outcome = TaskResult::Fault(ErrorCode::MalformedReply, "the values are not a map of texts");
                  {
                    std::lock_guard lock(mutex_);
                    if (outcome.IsCompleted()) {
                      fetched_ = std::move(values);
                      fetchedAtMs_ = now;
                      fetchedPending_ = true;
                      info_ = {LastFetchStatus::Success, now};
                      WriteCache();
                    } else {
                      // Only the status changes: the earlier values, their time and a pending
                      // activation survive a failed fetch.
                      info_.lastFetchStatus = LastFetchStatus::Failure;
                    }
                  }
                  // Called after the lock is released, so the completion may call Activate or
                  // GetValue, which take the same mutex.
                  if (done) done(outcome);
                });
}

void RemoteConfigClient::Activate(Completion done) {
  bool activated = false;
  {
    std::lock_guard lock(mutex_);
    if (fetchedPending_) {
      // Copied, not moved: a later Fetch may accept the same values again from memory.
      active_ = fetched_;
      fetchedPending_ = false;
      activated = true;
    }
  }
  client_->Post([done = std::move(done), activated] {
    if (done) done(TaskResult::Success(activated));
  });
}

ConfigInfo RemoteConfigClient::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

ConfigValue RemoteConfigClient::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (const auto found = active_.find(key); found != active_.end()) return {found->second, ValueSource::Remote};
  if (const auto found = defaults_.find(key); found != defaults_.end()) return {found->second, ValueSource::Default};
  return {};
}

std::map<std::string, ConfigValue> RemoteConfigClient::GetAll() const {
  std::lock_guard lock(mutex_);
  std::map<std::string, ConfigValue> all;
  // Defaults go in first so that active values overwrite them; a key in both maps ends as Remote,
  // as in GetValue.
  for (const auto& [key, text] : defaults_) all[key] = {text, ValueSource::Default};
  for (const auto& [key, text] : active_) all[key] = {text, ValueSource::Remote};
  return all;
}

}  // namespace cloud
