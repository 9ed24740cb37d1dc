#pragma once

#include <cstdint>

// The tracking-authorization answer of the platform.
enum class AttStatus : int32_t {
  NOT_DETERMINED = 0,
  RESTRICTED = 1,
  DENIED = 2,
  AUTHORIZED = 3,
};

// The status's name, as the analytics payload carries it.
constexpr const char* AttStatusName(AttStatus status) {
  switch (status) {
    case AttStatus::NOT_DETERMINED: return "NOT_DETERMINED";
    case AttStatus::RESTRICTED: return "RESTRICTED";
    case AttStatus::DENIED: return "DENIED";
    case AttStatus::AUTHORIZED: return "AUTHORIZED";
  }
  return "NOT_DETERMINED";
}
