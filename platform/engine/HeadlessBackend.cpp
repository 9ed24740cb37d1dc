/*
 * Gives a run a repeatable clock: Start puts the wall clock at a set instant, and BeginFrame moves
 * it by the same delta it returns.
 */
#include "platform/engine/HeadlessBackend.h"

#include "platform/engine/Engine.h"
#include "platform/engine/PlaceholderRenderer.h"

namespace engine {

bool HeadlessBackend::Start(Engine& engine, std::string&) {
  // A set instant, never the system clock, so every run repeats.
  if (!engine.wallClock().manual())
    engine.wallClock().SetManual(engine.config().clockStart.value_or(kDefaultClockStart));
  return true;
}

double HeadlessBackend::BeginFrame(Engine& engine) {
  // A clock that is not in manual mode is left alone, though the frame still reports its delta.
  if (engine.wallClock().manual()) engine.wallClock().Advance(frameDelta_);
  return frameDelta_;
}

bool HeadlessBackend::SaveScreenshot(Engine& engine, const std::filesystem::path& file, std::string& error) {
  return RenderToPng(engine, engine.application().screenWidth, engine.application().screenHeight, file.string(), error);
}

}  // namespace engine
