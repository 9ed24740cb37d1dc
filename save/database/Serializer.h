#pragma once

#include <cstdint>

// The forms of the whole database (DatabaseUtils).
enum class Serializer : int32_t {
  Json = 0,
  MessagePack = 1,
  Protobuf = 2,
};
