/*
 * Runs the engine in an SDL window: it turns SDL events into engine input, draws each frame and
 * holds the frame rate. Start must succeed first; it creates the window, the renderer, the frame
 * texture and the sound output, and can do without the last two. BeginFrame stamps the frame's
 * start, from which Pace works out how long to sleep. PollEvents and Present both use FrameFit,
 * one to map mouse positions into the frame and the other to place the frame in the window, so a
 * click lands on what is drawn there. Shutdown releases everything and also runs from the
 * destructor.
 */
#include "platform/engine/SdlBackend.h"

#include <SDL.h>

#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameFit.h"
#include "platform/engine/HeldKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlaceholderRenderer.h"
#include "platform/engine/SdlAudioOutput.h"

namespace engine {

namespace {

// Room for the title bar, which the display's usable area does not count.
constexpr int kWindowDecoration = 40;

Vec2Int FrameSize(Engine& engine) { return {engine.application().screenWidth, engine.application().screenHeight}; }

}  // namespace

SdlBackend::SdlBackend() : placeholders_(std::make_unique<PlaceholderRenderer>()) {}

SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Start(Engine& engine, std::string& error) {
  // SIGTERM and SIGINT are the engine's own (TermSignal): an event queue
  // is read only between frames, which a long step never reaches.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("Could not start the video system: ") + SDL_GetError();
    return false;
  }
  Application& app = engine.application();
  // The frame keeps its size; the window opens as large as the display allows.
  Vec2Int size = FrameSize(engine);
  if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0)
    size = WindowSizeFor(size, {usable.w, usable.h}, kWindowDecoration);
  window_ = SDL_CreateWindow(app.productName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error = std::string("Could not open a window: ") + SDL_GetError();
    // Shutdown calls SDL_Quit only when a window or renderer exists, so this path has to call it
    // itself.
    SDL_Quit();
    return false;
  }
  // Scaling draws into a texture first, which not every accelerated driver offers.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // Each fallback gives something up: first the request for render textures, then acceleration. A
  // renderer without such textures leaves frame_ null below.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("Could not create a renderer: ") + SDL_GetError();
    Shutdown();
    return false;
  }
  float ddpi = 0;
  // A display that reports no density leaves screenDpi as it was.
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) app.screenDpi = ddpi;
  SDL_SetWindowMinimumSize(window_, 135, 240);
  placeholders_->Bind(renderer_);
  // The frame is drawn at its own size, then scaled into the window.
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, app.screenWidth,
                             app.screenHeight);
  if (frame_)
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
  else
    Log::Warning(std::string("The frame is drawn unscaled: ") + SDL_GetError());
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
  // The first frame has no earlier start to measure from, so it reports one target interval: 1/60
  // s when no rate is set.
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
  Vec2Int window;
  SDL_GetWindowSize(window_, &window.x, &window.y);
  // Mouse positions come in window coordinates, so the window's size is used here, while Present
  // fits to the renderer's output size. Without frame_ nothing is scaled, and the frame is fitted
  // to its own size.
  const FrameFit fit = FrameFit::Of(FrameSize(engine), frame_ ? window : FrameSize(engine));
  // Frame positions count up from the bottom.
  auto at = [&fit, height](int x, int y) {
    const Vec2 p = fit.ToFrame({static_cast<float>(x), static_cast<float>(y)});
    // In a frame 1920 high, a point 100 below the top becomes 1820.
    return Vec2{p.x, static_cast<float>(height) - p.y};
  };
  auto inside = [&fit](int x, int y) { return fit.Contains({static_cast<float>(x), static_cast<float>(y)}); };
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
        // A press on a bar beside the frame touches nothing.
        if (e.button.button == SDL_BUTTON_LEFT && inside(e.button.x, e.button.y)) {
          pressed_ = true;
          engine.input().Queue({PointerEvent::Kind::Down, 0, at(e.button.x, e.button.y)});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // The release counts wherever it happens, even on a bar, so a press that began in the
        // frame gets its Up. A press that began on a bar has left pressed_ false and sends
        // nothing.
        if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
          pressed_ = false;
          engine.input().Queue({PointerEvent::Kind::Up, 0, at(e.button.x, e.button.y)});
        }
        break;
      case SDL_TEXTINPUT: engine.input().QueueText(e.text.text); break;
      case SDL_KEYDOWN:
        // Backspace and Return let key repeats through, so a held key is queued again and again.
        if (e.key.keysym.sym == SDLK_BACKSPACE) engine.input().QueueKey(KeyCode::Backspace);
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
          engine.input().QueueKey(KeyCode::Return);
        // The back input, once per press: a held key closes one popup, not the stack.
        if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && e.key.repeat == 0)
          engine.input().QueueKey(KeyCode::Escape);
        if (e.key.repeat == 0 && e.key.keysym.sym == SDLK_TAB) engine.input().QueueKeyDown(KeyCode::Tab);
        if (e.key.keysym.sym == SDLK_UP) engine.input().QueueKeyDown(KeyCode::UpArrow);
        if (e.key.keysym.sym == SDLK_DOWN) engine.input().QueueKeyDown(KeyCode::DownArrow);
        if (e.key.keysym.sym == SDLK_f) HeldKeys::Of(engine).SetHeld(HeldKey::F, true);
        if (e.key.keysym.sym == SDLK_t) HeldKeys::Of(engine).SetHeld(HeldKey::T, true);
        break;
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_TAB) engine.input().QueueKeyUp(KeyCode::Tab);
        if (e.key.keysym.sym == SDLK_UP) engine.input().QueueKeyUp(KeyCode::UpArrow);
        if (e.key.keysym.sym == SDLK_DOWN) engine.input().QueueKeyUp(KeyCode::DownArrow);
        if (e.key.keysym.sym == SDLK_f) HeldKeys::Of(engine).SetHeld(HeldKey::F, false);
        if (e.key.keysym.sym == SDLK_t) HeldKeys::Of(engine).SetHeld(HeldKey::T, false);
        break;
      case SDL_MOUSEMOTION:
        // Moves are sent only as part of a drag that began in the frame; hovering queues nothing.
        if ((e.motion.state & SDL_BUTTON_LMASK) && pressed_)
          engine.input().Queue({PointerEvent::Kind::Move, 0, at(e.motion.x, e.motion.y)});
        break;
      default: break;
    }
  }
}

void SdlBackend::Present(Engine& engine) {
  if (!renderer_) return;
  const Vec2Int frame = FrameSize(engine);
  if (!frame_) {
    placeholders_->Draw(engine, frame.x, frame.y);
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_SetRenderTarget(renderer_, frame_);
  placeholders_->Draw(engine, frame.x, frame.y);
  // The target goes back to the window before the clear and the copy, which would otherwise land
  // in the frame texture.
  SDL_SetRenderTarget(renderer_, nullptr);
  Vec2Int output;
  SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
  const Rect area = FrameFit::Of(frame, output).area;
  const SDL_Rect dst{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                     static_cast<int>(area.height)};
  // Black fills the bars that the scaled frame leaves uncovered.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::Pace(Engine& engine) {
  const int fps = engine.application().targetFrameRate > 0 ? engine.application().targetFrameRate : 60;
  // The wait runs from the frame's start, so work time is included: at 60 fps, 5 ms of work leaves
  // about 11.7 ms to sleep. A frame that overran does not sleep.
  const auto frameEnd = frameStart_ + std::chrono::duration<double>(1.0 / fps);
  std::this_thread::sleep_until(frameEnd);
}

bool SdlBackend::SaveScreenshot(Engine& engine, const std::filesystem::path& file, std::string& error) {
  return RenderToPng(engine, engine.application().screenWidth, engine.application().screenHeight, file.string(), error);
}

void SdlBackend::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open " + url + ": " + SDL_GetError());
}

// Null before Start and without a sound device. The backend keeps ownership, and the pointer is
// dead after Shutdown.
AudioOutput* SdlBackend::audioOutput() { return audio_.get(); }

void SdlBackend::Shutdown() {
  // Sound goes first because closing the mixer still needs SDL.
  audio_.reset();
  placeholders_.reset();
  // Textures belong to the renderer, so the frame goes before it.
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // The old pointers are tested here and cleared after, so a second call, such as the
  // destructor's, does not quit SDL twice.
  if (renderer_ || window_) SDL_Quit();
  renderer_ = nullptr;
  window_ = nullptr;
}

}  // namespace engine
