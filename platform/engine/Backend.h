#pragma once

#include <filesystem>
#include <string>

namespace engine {

class AudioOutput;
class Engine;

// One driver behind the frame loop. The headless driver is a full backend
// that runs the same game without a window, not a test double.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* name() const = 0;
  virtual bool headless() const = 0;
  // Opens what the backend needs; false with `error` set when it cannot.
  virtual bool Start(Engine& engine, std::string& error) = 0;
  // Seconds since the previous frame (unscaled); also advances the wall clock.
  virtual double BeginFrame(Engine& engine) = 0;
  // Feeds input and application events into the engine.
  virtual void PollEvents(Engine& engine) = 0;
  // Shows the frame (a window) or does nothing (headless).
  virtual void Present(Engine& engine) = 0;
  // Waits out the rest of the frame to honour the target frame rate.
  virtual void Pace(Engine& engine) = 0;
  // Renders the current scene off-screen (or reads the window) into a PNG.
  virtual bool SaveScreenshot(Engine& engine, const std::filesystem::path& file, std::string& error) = 0;
  // Hands a link to the desktop (window) or only records it (headless).
  virtual void OpenURL(const std::string& url) { (void)url; }
  // Speakers, or null: the engine then keeps the channels' state in silence.
  virtual AudioOutput* audioOutput() { return nullptr; }
  virtual void Shutdown() = 0;
};

}  // namespace engine
