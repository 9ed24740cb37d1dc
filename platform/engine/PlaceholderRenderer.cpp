#include "platform/engine/PlaceholderRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

uint32_t NameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

SDL_Color ColorFromHash(uint32_t h) {
  // A saturated hue from the hash; the same name always gets the same colour.
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  auto channel = [](float v) { return static_cast<uint8_t>(60 + v * 170); };
  return SDL_Color{channel(r), channel(g), channel(b), 255};
}

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  return TTF_Init() == 0;
}

void FillPolygon(SDL_Renderer* r, SDL_Color c, float cx, float cy, const std::vector<SDL_FPoint>& ring) {
  // One call per triangle: the software renderer would otherwise merge
  // neighbouring fan triangles into rectangles.
  for (size_t i = 0; i < ring.size(); ++i) {
    const SDL_Vertex triangle[3] = {
        {{cx, cy}, c, {0, 0}}, {ring[i], c, {0, 0}}, {ring[(i + 1) % ring.size()], c, {0, 0}}};
    SDL_RenderGeometry(r, nullptr, triangle, 3, nullptr, 0);
  }
}

}  // namespace

PlaceholderRenderer::~PlaceholderRenderer() {
  ReleaseLabels();
  if (font_) TTF_CloseFont(font_);
}

void PlaceholderRenderer::Bind(SDL_Renderer* renderer) {
  if (renderer_ != renderer) ReleaseLabels();
  renderer_ = renderer;
  if (!font_ && EnsureTtf()) {
    font_ = TTF_OpenFont(ISLES_DEFAULT_FONT, 13);
    if (!font_) Log::Warning(std::string("Label font unavailable, drawing without labels: ") + TTF_GetError());
  }
}

void PlaceholderRenderer::ReleaseLabels() {
  for (auto& [text, texture] : labels_) SDL_DestroyTexture(texture);
  labels_.clear();
}

SDL_Texture* PlaceholderRenderer::Label(const std::string& text, bool dark) {
  if (!font_ || text.empty()) return nullptr;
  const std::string key = (dark ? "d:" : "l:") + text;
  if (auto it = labels_.find(key); it != labels_.end()) return it->second;
  const SDL_Color ink = dark ? SDL_Color{20, 20, 20, 255} : SDL_Color{245, 245, 245, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), ink);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  labels_[key] = texture;
  return texture;
}

void PlaceholderRenderer::Draw(Engine& engine, int width, int height) {
  const View& view = engine.view();
  SDL_SetRenderDrawColor(renderer_, view.background.r, view.background.g, view.background.b, 255);
  SDL_RenderClear(renderer_);
  const float ppu = static_cast<float>(height) / (2.0f * view.orthographicSize);
  const float cx = static_cast<float>(width) / 2.0f - view.center.x * ppu;
  const float cy = static_cast<float>(height) / 2.0f - view.center.y * ppu;
  SceneManager& scenes = engine.scenes();
  for (size_t s = 0; s < scenes.sceneCount(); ++s) {
    Scene* scene = scenes.GetSceneAt(s);
    for (size_t i = 0; i < scene->rootCount(); ++i) DrawObject(*scene->GetRoot(i), ppu, cx, cy, height);
  }
}

void PlaceholderRenderer::DrawObject(GameObject& object, float ppu, float cx, float cy, int height) {
  if (!object.activeInHierarchy()) return;
  const Vec3 p = object.position();
  const Vec3 scale = object.lossyScale();
  const float sx = std::fabs(scale.x) * 0.8f * ppu / 2.0f;
  const float sy = std::fabs(scale.y) * 0.8f * ppu / 2.0f;
  const float x = cx + p.x * ppu;
  const float y = static_cast<float>(height) - (cy + p.y * ppu);  // screen y grows downwards
  const uint32_t h = NameHash(object.name());
  const SDL_Color color = ColorFromHash(h);

  std::vector<SDL_FPoint> ring;
  switch (h / 360u % 3u) {
    case 0:
      ring = {{x - sx, y - sy}, {x + sx, y - sy}, {x + sx, y + sy}, {x - sx, y + sy}};
      break;
    case 1:
      for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / 24.0f;
        ring.push_back({x + std::cos(a) * sx, y + std::sin(a) * sy});
      }
      break;
    default:
      ring = {{x, y - sy}, {x + sx, y}, {x, y + sy}, {x - sx, y}};
      break;
  }
  FillPolygon(renderer_, color, x, y, ring);

  const bool dark = color.r * 299 + color.g * 587 + color.b * 114 > 128000;
  if (SDL_Texture* label = Label(object.name().substr(0, 8), dark)) {
    int w = 0, hgt = 0;
    SDL_QueryTexture(label, nullptr, nullptr, &w, &hgt);
    SDL_FRect dst{x - static_cast<float>(w) / 2.0f, y - static_cast<float>(hgt) / 2.0f, static_cast<float>(w),
                  static_cast<float>(hgt)};
    SDL_RenderCopyF(renderer_, label, nullptr, &dst);
  }
  for (size_t i = 0; i < object.childCount(); ++i) DrawObject(*object.GetChild(i), ppu, cx, cy, height);
}

bool RenderToPng(Engine& engine, int width, int height, const std::string& file, std::string& error) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("Could not create a surface: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("Could not create a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return false;
  }
  bool ok = false;
  {
    PlaceholderRenderer placeholders;
    placeholders.Bind(renderer);
    placeholders.Draw(engine, width, height);
    SDL_RenderPresent(renderer);
    ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) error = "Could not write " + file + ": " + IMG_GetError();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
