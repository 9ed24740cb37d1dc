#pragma once

#include <cstdint>

// How the cloud-save record is encoded.
enum class SerializerType : int32_t {
  Json = 0,
  MessagePack = 1,
  Protobuf = 2,
};
