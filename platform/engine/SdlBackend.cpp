#include "platform/engine/SdlBackend.h"

#include <SDL.h>

#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/HeldKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlaceholderRenderer.h"
#include "platform/engine/SdlAudioOutput.h"

namespace engine {

SdlBackend::SdlBackend() : placeholders_(std::make_unique<PlaceholderRenderer>()) {}

SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Start(Engine& engine, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("Could not start the video system: ") + SDL_GetError();
    return false;
  }
  Application& app = engine.application();
  window_ = SDL_CreateWindow(app.productName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, app.screenWidth,
                             app.screenHeight, SDL_WINDOW_SHOWN);
  if (!window_) {
    error = std::string("Could not open a window: ") + SDL_GetError();
    SDL_Quit();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("Could not create a renderer: ") + SDL_GetError();
    Shutdown();
    return false;
  }
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) app.screenDpi = ddpi;
  placeholders_->Bind(renderer_);
  // A machine without sound still runs the game.
  audio_ = std::make_unique<SdlAudioOutput>();
  if (std::string audioError; !audio_->Open(audioError)) {
    Log::Warning("The game runs without sound: " + audioError);
    audio_.reset();
  }
  engine.wallClock().SetSystem();
  return true;
}

double SdlBackend::BeginFrame(Engine& engine) {
  const auto now = std::chrono::steady_clock::now();
  double delta = 0;
  if (firstFrame_) {
    const int fps = engine.application().targetFrameRate > 0 ? engine.application().targetFrameRate : 60;
    delta = 1.0 / fps;
    firstFrame_ = false;
  } else {
    delta = std::chrono::duration<double>(now - frameStart_).count();
  }
  frameStart_ = now;
  return delta;
}

void SdlBackend::PollEvents(Engine& engine) {
  const int height = engine.application().screenHeight;
  auto at = [height](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(height - y)}; };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: engine.Quit(); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SendFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SendFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SendPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.SendPause(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          engine.input().Queue({PointerEvent::Kind::Down, 0, at(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          engine.input().Queue({PointerEvent::Kind::Up, 0, at(e.button.x, e.button.y)});
        break;
      case SDL_TEXTINPUT: engine.input().QueueText(e.text.text); break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) engine.input().QueueKey(KeyCode::Backspace);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          engine.input().QueueKey(KeyCode::Return);
        if (e.key.keysym.sym == SDLK_ESCAPE) engine.input().QueueKey(KeyCode::Escape);
        if (e.key.keysym.sym == SDLK_f) HeldKeys::Of(engine).SetHeld(HeldKey::F, true);
        if (e.key.keysym.sym == SDLK_t) HeldKeys::Of(engine).SetHeld(HeldKey::T, true);
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_f) HeldKeys::Of(engine).SetHeld(HeldKey::F, false);
        if (e.key.keysym.sym == SDLK_t) HeldKeys::Of(engine).SetHeld(HeldKey::T, false);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.state & SDL_BUTTON_LMASK)
          engine.input().Queue({PointerEvent::Kind::Move, 0, at(e.motion.x, e.motion.y)});
        break;
      default: break;
    }
  }
}

void SdlBackend::Present(Engine& engine) {
  if (!renderer_) return;
  placeholders_->Draw(engine, engine.application().screenWidth, engine.application().screenHeight);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::Pace(Engine& engine) {
  const int fps = engine.application().targetFrameRate > 0 ? engine.application().targetFrameRate : 60;
  const auto frameEnd = frameStart_ + std::chrono::duration<double>(1.0 / fps);
  std::this_thread::sleep_until(frameEnd);
}

bool SdlBackend::SaveScreenshot(Engine& engine, const std::filesystem::path& file, std::string& error) {
  return RenderToPng(engine, engine.application().screenWidth, engine.application().screenHeight, file.string(), error);
}

void SdlBackend::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open " + url + ": " + SDL_GetError());
}

AudioOutput* SdlBackend::audioOutput() { return audio_.get(); }

void SdlBackend::Shutdown() {
  audio_.reset();
  placeholders_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (renderer_ || window_) SDL_Quit();
  renderer_ = nullptr;
  window_ = nullptr;
}

}  // namespace engine
