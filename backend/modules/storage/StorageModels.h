#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "backend/core/JsonModel.h"

namespace backend::storage {

// One stored record; the version is the server's text.
struct GameData {
  std::string Key;
  std::string Value;
  std::string Version;
  static constexpr auto kFields = std::make_tuple(Field(&GameData::Key, "key"), Field(&GameData::Value, "value"),
                                                  Field(&GameData::Version, "version"));
};

// One entry of the key list; here the version is a number, read whole.
struct GameDataVersion {
  std::string Key;
  int64_t Version = 0;
  static constexpr auto kFields =
      std::make_tuple(Field(&GameDataVersion::Key, "key"), Field(&GameDataVersion::Version, "version"));
};

// Values travel as texts, so JSON values are encoded twice.
struct SaveGameDataReq {
  std::string Key;
  std::string Value;
  static constexpr auto kFields =
      std::make_tuple(Field(&SaveGameDataReq::Key, "key"), Field(&SaveGameDataReq::Value, "value"));
};

struct SaveGameDataWithMetaReq {
  std::string Key;
  std::string MetadataKey;
  std::string Value;
  std::string MetadataValue;
  std::string Version;
  static constexpr auto kFields = std::make_tuple(
      Field(&SaveGameDataWithMetaReq::Key, "key"), Field(&SaveGameDataWithMetaReq::MetadataKey, "metadata_key"),
      Field(&SaveGameDataWithMetaReq::Value, "value"), Field(&SaveGameDataWithMetaReq::MetadataValue, "metadata_value"),
      Field(&SaveGameDataWithMetaReq::Version, "version"));
};

// The key check, the load and the removal all send the key alone.
struct GameDataKeyReq {
  std::string Key;
  static constexpr auto kFields = std::make_tuple(Field(&GameDataKeyReq::Key, "key"));
};
using HasGameDataReq = GameDataKeyReq;
using LoadGameDataReq = GameDataKeyReq;
using RemoveGameDataReq = GameDataKeyReq;

}  // namespace backend::storage
