#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "BenchEngine.h"

namespace engine {
class SceneFormat;
}
namespace ui {
class Canvas;
}

// The game started as the binary starts it, on a headless engine with a data
// folder of its own: the start-up scenes, the scenes and templates as files,
// the preview types and the script functions, then "Init". `clockStart` is
// where the engine's clock starts, as --clock sets it (Unix seconds).
class BenchGame {
 public:
  explicit BenchGame(std::optional<double> clockStart = {});
  // Its scenes go while the engine runs, then what the start left behind.
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  bool loaded() const { return loaded_; }
  engine::Engine& engine() { return *bench_; }
  const std::shared_ptr<engine::SceneFormat>& format() const { return format_; }
  // Runs frames until the first island frame, at most `maxFrames`; the
  // frames it took, or -1 when the island was not reached.
  int RunToIsland(int maxFrames);
  // The root canvases on the screen.
  std::vector<ui::Canvas*> canvases();
  // Every root canvas on or off: the frame with its UI or without.
  void SetUiEnabled(bool enabled);

 private:
  BenchEngine bench_;
  std::shared_ptr<engine::SceneFormat> format_;
  bool loaded_ = false;
};
