#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Runs `frame` until `done` holds, at most `frames` times, giving the ad
// network's thread real time between frames.
inline bool RunFramesUntil(const std::function<bool()>& done, const std::function<void()>& frame, int frames = 900) {
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    frame();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return done();
}
