#pragma once

#include "framework/utils/DateTime.h"

namespace backend {

// Universal time by the engine's wall clock (the system's while no engine
// runs), so a set clock moves every time test of the backend's records.
DateTime EngineUtcNow();

}  // namespace backend
