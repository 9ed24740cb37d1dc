#pragma once

#include <cstdint>

// How consent is asked for.
enum class GdprServiceInitType : int32_t {
  CUSTOM_POPUP = 0,                    // the game's own consent screen
  NATIVE_OR_GOOGLE_CONSENT_POPUP = 1,  // handled elsewhere; the service does not ask
};
