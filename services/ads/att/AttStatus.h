#pragma once

#include <cstdint>

// The tracking-authorization answer of the platform.
enum class AttStatus : int32_t {
  NOT_DETERMINED = 0,
  RESTRICTED = 1,
  DENIED = 2,
  AUTHORIZED = 3,
};
