#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/player/migrations/Version.h"
#include "save/SaveService.h"

// How a feature's own record (the map's, the road board's) comes back: whole
// under the save service's guard, then part by part, each part that does
// not restore left out alone.
namespace FeatureRecord {

// The record under `key` when it reads and its appVersion is a version the
// migrations can go by, as the world's entry asks; otherwise none, and the
// guard has kept the stored bytes aside with one error line.
template <class R>
std::optional<R> LoadVersioned(SaveService& save, const std::string& key) {
  std::optional<R> record;
  save.Guard(
      key,
      [&] {
        record = save.Load<R>(key);
        if (record) Version::Parse(record->appVersion);
      },
      [&] { record.reset(); });
  return record;
}

// The parts of one stored record that did not restore.
class LeftOut {
 public:
  explicit LeftOut(std::string key) : key_(std::move(key)) {}

  // Runs `restore`; what it throws leaves that part out with an error line.
  template <class Restore>
  void Part(std::string_view part, Restore&& restore) {
    try {
      restore();
    } catch (const std::exception& e) {
      Add(part, e.what());
    }
  }
  void Add(std::string_view part, const std::string& reason);
  bool empty() const { return parts_.empty(); }

  // Before the record is written again: with a part left out, its stored
  // bytes are kept aside, so the next write loses nothing. `save` may be null.
  void KeepStored(SaveService* save) const;

 private:
  std::string key_;
  std::vector<std::string> parts_;
};

// The warning of a loaded value the game cannot hold, set to `now`.
void WarnClamped(const std::string& key, const std::string& field, const std::string& was, const std::string& now);
// A loaded value outside [lowest, highest] is set to the nearer bound with
// one warning naming the field of the record under `key`; true when it was.
bool ClampOnLoad(int32_t& value, const std::string& key, const std::string& field, int32_t lowest, int32_t highest);
// The same for a value that is no number (NaN) too, which becomes `lowest`.
bool ClampOnLoad(double& value, const std::string& key, const std::string& field, double lowest, double highest);
bool ClampOnLoad(float& value, const std::string& key, const std::string& field, float lowest, float highest);

}  // namespace FeatureRecord
