#pragma once

#include <chrono>
#include <memory>

#include "platform/engine/Backend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class PlaceholderRenderer;
class SdlAudioOutput;

// A desktop window over SDL2. The mouse acts as finger 0; minimising pauses
// the application and window focus is application focus. The window opens to
// fit the display and resizes freely; the frame keeps the application's
// screen size and is scaled into it with its aspect kept.
class SdlBackend final : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;

  const char* name() const override { return "sdl"; }
  bool headless() const override { return false; }
  bool Start(Engine& engine, std::string& error) override;
  double BeginFrame(Engine& engine) override;
  void PollEvents(Engine& engine) override;
  void Present(Engine& engine) override;
  void Pace(Engine& engine) override;
  bool SaveScreenshot(Engine& engine, const std::filesystem::path& file, std::string& error) override;
  void OpenURL(const std::string& url) override;
  AudioOutput* audioOutput() override;
  void Shutdown() override;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;  // the frame at its own size; null draws unscaled
  std::unique_ptr<PlaceholderRenderer> placeholders_;
  std::unique_ptr<SdlAudioOutput> audio_;  // null when there is no sound device
  std::chrono::steady_clock::time_point frameStart_;
  bool firstFrame_ = true;
  bool pressed_ = false;  // the mouse went down on the frame and is still down
};

}  // namespace engine
