#pragma once

#include "platform/engine/Backend.h"

namespace engine {

// Runs frames without a window: each frame lasts a set delta and moves a set
// wall clock by it, so runs repeat exactly. Screenshots render off-screen.
class HeadlessBackend final : public Backend {
 public:
  // 2026-01-01T00:00:00Z: where the wall clock starts unless the engine's
  // configuration names another instant.
  static constexpr double kDefaultClockStart = 1767225600.0;

  explicit HeadlessBackend(double frameDelta = 1.0 / 60.0) : frameDelta_(frameDelta) {}

  void SetFrameDelta(double seconds) { frameDelta_ = seconds; }
  double frameDelta() const { return frameDelta_; }

  const char* name() const override { return "headless"; }
  bool headless() const override { return true; }
  bool Start(Engine& engine, std::string& error) override;
  double BeginFrame(Engine& engine) override;
  void PollEvents(Engine&) override {}
  void Present(Engine&) override {}
  void Pace(Engine&) override {}
  bool SaveScreenshot(Engine& engine, const std::filesystem::path& file, std::string& error) override;
  void Shutdown() override {}

 private:
  double frameDelta_;
};

}  // namespace engine
