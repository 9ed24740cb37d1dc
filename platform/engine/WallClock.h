#pragma once

#include <chrono>

namespace engine {

// The device's clock in UTC seconds since the Unix epoch. The window backend
// reads the system clock; headless runs set it and advance it by the frame
// delta, so every run with the same start repeats.
class WallClock {
 public:
  double Now() const { return manual_ ? manualNow_ : SystemNow(); }
  bool manual() const { return manual_; }
  void SetManual(double unixSeconds) {
    manual_ = true;
    manualNow_ = unixSeconds;
  }
  void Advance(double seconds) { manualNow_ += seconds; }
  void SetSystem() { manual_ = false; }

  static double SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }

 private:
  bool manual_ = false;
  double manualNow_ = 0;
};

}  // namespace engine
