#pragma once

#include <cstdint>

enum class ServiceStatus : int32_t {
  INITIALIZING = 0,  // constructed, or initialisation started and not finished
  INITIALIZED = 1,   // ready for use
  DESTROYED = 2,
};
