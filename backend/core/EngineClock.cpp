#include "backend/core/EngineClock.h"

#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"

namespace backend {

DateTime EngineUtcNow() {
  const double now =
      engine::Engine::HasCurrent() ? engine::Engine::Current().wallClock().Now() : engine::WallClock::SystemNow();
  return DateTime::FromUnixSeconds(now);
}

}  // namespace backend
