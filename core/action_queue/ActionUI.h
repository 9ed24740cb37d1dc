#pragma once

#include <functional>
#include <string>

// What queued steps ask of the UI scene beyond popups. The UI scene fills
// these when it loads; an empty one makes its steps complete having done
// nothing but log.
struct ActionUI {
  // One more block request (true) or one less (false) of the input blocker.
  static inline std::function<void(bool blocked)> setInputBlocked;
  // Loads the base-panels asset at resource path `id` and shows or hides them.
  static inline std::function<void(const std::string& id, bool show)> loadBasePanels;
};
