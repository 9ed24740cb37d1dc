// A whole level frame as a player has it: the game started as the binary
// starts it and left to fill its main island, the hero walking under a held
// joystick and harvesting as it goes (collectibles in the air, flights to
// the counters), the orders strip and the HUD. Each frame is measured with
// the UI's incremental build, beside the full rebuild of every frame and
// beside the same frame with no UI at all; and the build of the island's UI
// alone with nothing changed, one counter changed and a popup opening, each
// beside the full rebuild. One game serves every benchmark, in order.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/AllocationCounting.h"
#include "ui/registry/UIViews.h"

namespace {

constexpr int kStartFrames = 900;  // the start-up, then the board fills
constexpr engine::Vec2 kJoystick{270, 360};

class Game {
 public:
  Game() {
    loaded_ = game_.loaded();
    if (!loaded_) return;
    engine::Engine& e = game_.engine();
    for (int i = 0; i < kStartFrames; ++i) e.Frame();
    e.input().Queue({engine::PointerEvent::Kind::Down, 0, kJoystick});
    e.Frame();
  }
  ~Game() { ui::UiSystem::SetIncremental(true); }

  bool loaded() const { return loaded_; }
  engine::Engine& engine() { return game_.engine(); }
  ui::UiSystem& ui() { return ui::UiSystem::Of(engine()); }
  std::vector<ui::Canvas*> canvases() { return game_.canvases(); }
  void SetUiEnabled(bool enabled) { game_.SetUiEnabled(enabled); }

  // A frame with the joystick held off its centre, turning round it.
  void WalkingFrame() {
    angle_ += 0.05f;
    const engine::Vec2 at{kJoystick.x + 90 * std::cos(angle_), kJoystick.y + 90 * std::sin(angle_)};
    engine().input().Queue({engine::PointerEvent::Kind::Move, 0, at});
    engine().Frame();
  }

  // A counter's text on the HUD: the first text under the first canvas.
  ui::Text* counter() {
    for (ui::Canvas* c : canvases())
      if (auto* text = c->gameObject()->GetComponentInChildren<ui::Text>()) return text;
    return nullptr;
  }

 private:
  BenchGame game_;
  bool loaded_ = false;
  float angle_ = 0;
};

Game& TheGame() { return SharedGame<Game>(); }

enum Mode { kIncremental = 0, kFullRebuild = 1, kNoUi = 2 };

void SetMode(Mode mode) { ui::UiSystem::SetIncremental(mode != kFullRebuild); }

void BM_LevelFrame(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.loaded()) return state.SkipWithError("the game did not start");
  const Mode mode = static_cast<Mode>(state.range(0));
  SetMode(mode);
  if (mode == kNoUi) game.SetUiEnabled(false);
  for (auto _ : state) game.WalkingFrame();
  state.SetLabel(mode == kIncremental ? "incremental" : mode == kFullRebuild ? "full rebuild" : "no UI");
  if (mode == kNoUi) game.SetUiEnabled(true);
  SetMode(kIncremental);
}

// The island's frame with nothing touched.
void BM_IslandFrameIdle(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.loaded()) return state.SkipWithError("the game did not start");
  SetMode(static_cast<Mode>(state.range(0)));
  game.engine().input().Queue({engine::PointerEvent::Kind::Up, 0, kJoystick});
  game.engine().Frame();
  const AllocationCounter counter;
  for (auto _ : state) game.engine().Frame();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(counter.allocations()), benchmark::Counter::kAvgIterations);
  state.SetLabel(state.range(0) == kIncremental ? "incremental" : "full rebuild");
  game.engine().input().Queue({engine::PointerEvent::Kind::Down, 0, kJoystick});
  game.engine().Frame();
  SetMode(kIncremental);
}

enum Change { kNothing = 0, kOneCounter = 1, kPopup = 2 };

// The UI's refresh of the island alone.
void BM_IslandUiBuild(benchmark::State& state) {
  Game& game = TheGame();
  if (!game.loaded()) return state.SkipWithError("the game did not start");
  const auto change = static_cast<Change>(state.range(0));
  SetMode(static_cast<Mode>(state.range(1)));
  ui::UiSystem& ui = game.ui();
  ui::Text* counter = game.counter();
  if (!counter) return state.SkipWithError("no counter on the HUD");
  const std::string was = counter->text();
  ui.Refresh();
  int i = 0;
  int rebuilt = 0;
  for (auto _ : state) {
    if (change == kOneCounter) {
      counter->SetText(std::to_string(1000 + (++i % 2)));
    } else if (change == kPopup) {
      if (++i % 2)
        UIViews::Popup::Settings.Show();
      else
        UIViews::Popup::Settings.Hide();
    }
    ui.Refresh();
    rebuilt += ui.rebuiltCanvases();
  }
  if (change == kPopup && i % 2) UIViews::Popup::Settings.Hide();
  counter->SetText(was);
  ui.Refresh();
  state.counters["canvases rebuilt"] = benchmark::Counter(rebuilt, benchmark::Counter::kAvgIterations);
  state.SetLabel(std::string(change == kNothing      ? "nothing changed"
                             : change == kOneCounter ? "one counter"
                                                     : "a popup") +
                 (state.range(1) == kIncremental ? ", incremental" : ", full rebuild"));
  SetMode(kIncremental);
}

}  // namespace

BENCHMARK(BM_LevelFrame)->Arg(kIncremental)->Arg(kFullRebuild)->Arg(kNoUi)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IslandFrameIdle)->Arg(kIncremental)->Arg(kFullRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IslandUiBuild)
    ->ArgsProduct({{kNothing, kOneCounter, kPopup}, {kIncremental, kFullRebuild}})
    ->Unit(benchmark::kMicrosecond);
