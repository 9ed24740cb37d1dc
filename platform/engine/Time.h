#pragma once

#include <cstdint>

namespace engine {

// The engine's clock for the current frame. Game logic reads time from here
// (or from the wall clock), never from the OS, so headless runs with a set
// delta and a set wall clock repeat exactly.
struct Time {
  int64_t frameCount = 0;  // frames begun since start; 1 during the first
  float deltaTime = 0;     // scaled
  float unscaledDeltaTime = 0;
  double time = 0;  // scaled seconds since start
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  bool inFixedTimeStep = false;
};

}  // namespace engine
