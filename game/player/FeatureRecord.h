#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/utils/Version.h"
#include "save/SaveService.h"

// How a feature's own record (the map's, the road board's, the tutorial's,
// a chapter's) comes back: whole
// under the save service's guard, then part by part, each part that does
// not restore left out alone.
namespace FeatureRecord {

// The record under `key` when it reads and its appVersion is a version the
// migrations can go by, as the world's entry asks; otherwise none, and the
// guard has kept the stored bytes aside with one error line.
template <class R>
std::optional<R> LoadVersioned(SaveService& save, const std::string& key) {
  return save.LoadOrSetAside<R>(key, [](const R& record) { Version::Parse(record.appVersion); });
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

}  // namespace FeatureRecord
