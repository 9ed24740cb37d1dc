/*
 * Logs and remembers the parts of a record that did not restore, then has the save service keep
 * the stored bytes with their names as the reason, for example "left out: a, b".
 */
#include "game/player/FeatureRecord.h"

#include <string>

#include "framework/utils/Dbg.h"

namespace FeatureRecord {

void LeftOut::Add(std::string_view part, const std::string& reason) {
  Dbg::LogError("The field " + std::string(part) + " of the save record " + key_ +
                " does not read and was left out: " + reason);
  parts_.emplace_back(part);
}

void LeftOut::KeepStored(SaveService* save) const {
  if (parts_.empty() || save == nullptr) return;
  std::string parts;
  for (const std::string& part : parts_) parts += (parts.empty() ? "" : ", ") + part;
  save->KeepStored(key_, "left out: " + parts);
}

}  // namespace FeatureRecord
