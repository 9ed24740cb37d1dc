#pragma once

// Fits the UI inside the screen's safe area. A desktop window and the
// headless screen have no cut-outs, so the whole screen is safe.
class SafeArea {
 public:
  static void RefreshSafeArea() {}
};
