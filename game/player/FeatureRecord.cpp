#include "game/player/FeatureRecord.h"

#include <charconv>
#include <string>

#include "framework/utils/Dbg.h"

namespace FeatureRecord {

namespace {

// The shortest text that reads back as the value, so a clamp to 2^31 - 1
// never reads as the 2^31 it replaced.
template <class T>
std::string Shown(T value) {
  char text[64];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end.ptr);
}

template <class T>
bool Clamp(T& value, const std::string& key, const std::string& field, T lowest, T highest) {
  if (value >= lowest && value <= highest) return false;  // NaN fails both
  const T clamped = value > highest ? highest : lowest;
  WarnClamped(key, field, Shown(value), Shown(clamped));
  value = clamped;
  return true;
}

}  // namespace

void WarnClamped(const std::string& key, const std::string& field, const std::string& was, const std::string& now) {
  Dbg::LogWarning("The field " + field + " of the save record " + key + " held " + was +
                  ", outside what the game can hold; it was clamped to " + now);
}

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

bool ClampOnLoad(int32_t& value, const std::string& key, const std::string& field, int32_t lowest, int32_t highest) {
  return Clamp(value, key, field, lowest, highest);
}

bool ClampOnLoad(double& value, const std::string& key, const std::string& field, double lowest, double highest) {
  return Clamp(value, key, field, lowest, highest);
}

bool ClampOnLoad(float& value, const std::string& key, const std::string& field, float lowest, float highest) {
  return Clamp(value, key, field, lowest, highest);
}

}  // namespace FeatureRecord
