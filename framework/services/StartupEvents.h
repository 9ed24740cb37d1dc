#pragma once

#include "framework/utils/Event.h"

// What the start-up sequence tells the layers above it, which cannot reach
// the sequence itself.
struct StartupEvents {
  // Raised once per run of the start-up sequence, when it completes.
  static inline Event<> InitializationCompleted;
};
