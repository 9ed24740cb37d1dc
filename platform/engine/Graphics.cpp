/*
 * Draws coloured and textured triangles through an SDL renderer, taking positions with y upwards
 * and flipping them to SDL's top-left origin. Quads, placeholders and labels all end in
 * DrawTriangles, which gets its SDL texture from Upload. The uploads_ map is keyed by texture id;
 * a version tells Upload when pixels need sending again, and a lifetime handle tells BeginFrame
 * which entries to free. Clips form a stack whose top is set on the renderer.
 */
#include "platform/engine/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Fonts.h"

namespace engine {

// 32-bit FNV-1a; the multiplication wraps. Equal names give equal hashes, so a placeholder keeps
// its colour and shape between runs.
uint32_t PlaceholderHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

Color PlaceholderColor(uint32_t h) {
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
  return Color{channel(r), channel(g), channel(b), 255};
}

Graphics::Graphics(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Frees the uploaded textures but not the renderer. SDL frees a renderer's textures along with it,
// so this object has to go first.
Graphics::~Graphics() {
  for (auto& [id, u] : uploads_) SDL_DestroyTexture(u.texture);
}

void Graphics::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  // The clip's flipped y depends on the height, so it is set again.
  ApplyClip();
}

void Graphics::BeginFrame() {
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.alive.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* Graphics::Upload(const Texture& texture) {
  if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
  Uploaded& u = uploads_[texture.id()];
  // Same version, so the pixels already sent are current.
  if (u.texture && u.version == texture.version()) return u.texture;
  int w = 0, h = 0;
  if (u.texture) SDL_QueryTexture(u.texture, nullptr, nullptr, &w, &h);
  // An SDL texture cannot change size, so a resized source gets a new one; otherwise the pixels
  // are replaced in place.
  if (u.texture && (w != texture.width() || h != texture.height())) {
    SDL_DestroyTexture(u.texture);
    u.texture = nullptr;
  }
  if (!u.texture) {
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                  texture.height());
    if (!u.texture) {
      // Erasing leaves u dangling, so the function must return without touching it again.
      uploads_.erase(texture.id());
      return nullptr;
    }
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_UpdateTexture(u.texture, nullptr, texture.pixels().data(), texture.width() * 4);
  u.version = texture.version();
  u.alive = texture.lifetime();
  return u.texture;
}

void Graphics::DrawTriangles(const Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                             int indexCount) {
  // ApplyClip removes the renderer's rectangle for an empty clip, so this return is what hides the
  // drawing.
  if (!clips_.empty() && clips_.back().empty()) return;
  SDL_Texture* sdl = texture ? Upload(*texture) : nullptr;
  // A null SDL texture would draw plain coloured triangles, so a failed upload draws nothing.
  if (texture && !sdl) return;
  std::vector<SDL_Vertex> out(static_cast<size_t>(vertexCount));
  const float h = static_cast<float>(height_);
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex2D& v = vertices[i];
    out[static_cast<size_t>(i)] =
        SDL_Vertex{{v.position.x, h - v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
  }
  if (indices) {
    // One call per triangle: the software renderer merges neighbouring
    // triangles of one call into rectangles, which breaks fans and quads
    // that are not axis-aligned.
    for (int i = 0; i + 2 < indexCount; i += 3)
      SDL_RenderGeometry(renderer_, sdl, out.data(), vertexCount, indices + i, 3);
  } else {
    // Without indices each three vertices form a triangle, and one or two left over are ignored.
    for (int i = 0; i + 2 < vertexCount; i += 3) SDL_RenderGeometry(renderer_, sdl, out.data() + i, 3, nullptr, 0);
  }
}

// Corners run bottom-left, top-left, top-right, bottom-right. Texture v grows downwards, so the
// bottom corners take uv.y + uv.height.
void Graphics::DrawQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color color) {
  if (color.a == 0) return;
  const Vertex2D v[4] = {{corners[0], color, {uv.x, uv.y + uv.height}},
                         {corners[1], color, {uv.x, uv.y}},
                         {corners[2], color, {uv.x + uv.width, uv.y}},
                         {corners[3], color, {uv.x + uv.width, uv.y + uv.height}}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  DrawTriangles(texture, v, 4, kIndices, 6);
}

void Graphics::DrawPlaceholder(const Vec2 corners[4], std::string_view name, uint8_t alpha) {
  if (alpha == 0) return;
  const uint32_t h = PlaceholderHash(name);
  Color color = PlaceholderColor(h);
  color.a = alpha;
  // A point of the quad from fractions across (u) and up (v).
  auto at = [&](float u, float v) {
    const Vec2 bottom = corners[0] + (corners[3] - corners[0]) * u;
    const Vec2 top = corners[1] + (corners[2] - corners[1]) * u;
    return bottom + (top - bottom) * v;
  };
  std::vector<Vec2> ring;
  // The colour uses the remainder by 360 and the shape the quotient, so they vary separately. A
  // hash of 725 has hue 5 and quotient 2, which gives the diamond.
  switch (h / 360u % 3u) {
    case 0: ring = {corners[0], corners[1], corners[2], corners[3]}; break;
    case 1:
      for (int i = 0; i < 32; ++i) {
        const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / 32.0f;
        ring.push_back(at(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
      }
      break;
    default: ring = {at(0.5f, 0), at(0, 0.5f), at(0.5f, 1), at(1, 0.5f)}; break;
  }
  std::vector<Vertex2D> vertices;
  // Vertex 0 is the centre of a triangle fan around the ring.
  vertices.push_back({at(0.5f, 0.5f), color, {}});
  for (const Vec2& p : ring) vertices.push_back({p, color, {}});
  std::vector<int> indices;
  for (int i = 0; i < static_cast<int>(ring.size()); ++i) {
    indices.push_back(0);
    indices.push_back(1 + i);
    // The modulo closes the ring: with four points the last triangle is 0, 4, 1.
    indices.push_back(1 + (i + 1) % static_cast<int>(ring.size()));
  }
  DrawTriangles(nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                static_cast<int>(indices.size()));

  // Keeps what follows the last slash or hash, so "ui/icons#sword" is labelled "sword".
  std::string_view label =
      name.substr(name.find_last_of("/#") == std::string_view::npos ? 0 : name.find_last_of("/#") + 1);
  label = label.substr(0, 10);
  const float height = (corners[1] - corners[0]).Length();
  // A quad 40 high gets size 12; the limits are 6 and 14.
  const int size = std::clamp(static_cast<int>(height * 0.3f), 6, 14);
  // The weights add up to 1000, so this compares brightness with 128. It is true for a bright
  // fill, which then gets dark text.
  const bool dark = color.r * 299 + color.g * 587 + color.b * 114 > 128000;
  DrawLabel(label, at(0.5f, 0.5f), size, dark ? Color{20, 20, 20, alpha} : Color{245, 245, 245, alpha});
}

void Graphics::DrawLabel(std::string_view text, Vec2 center, int size, Color color) {
  Fonts& fonts = Fonts::Default();
  float width = 0;
  // The full width is needed before the pen can start half of it left of the centre.
  for (unsigned char c : text) width += fonts.GetGlyph(c, size).advance;
  const float lineHeight = fonts.LineHeight(size);
  float pen = std::round(center.x - width / 2);
  // y points up, so the line's top is above the centre, and each image hangs down from it.
  const float top = std::round(center.y + lineHeight / 2);
  for (unsigned char c : text) {
    const Glyph& g = fonts.GetGlyph(c, size);
    if (g.image) {
      const float x = pen + g.offsetX;
      const float w = static_cast<float>(g.image->width()), hgt = static_cast<float>(g.image->height());
      const Vec2 quad[4] = {{x, top - hgt}, {x, top}, {x + w, top}, {x + w, top - hgt}};
      DrawQuad(g.image.get(), quad, {0, 0, 1, 1}, color);
    }
    // Blanks have no image but still move the pen.
    pen += g.advance;
  }
}

void Graphics::PushClip(const Rect& rect) {
  // Intersecting with the current top means that a nested clip can only narrow the outer one.
  clips_.push_back(clips_.empty() ? rect : Rect::Intersect(clips_.back(), rect));
  ApplyClip();
}

// Applying again restores the outer clip, or none; a pop on an empty stack is ignored.
void Graphics::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void Graphics::ApplyClip() {
  if (clips_.empty() || clips_.back().empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& r = clips_.back();
  // Rounded outwards so that partly covered pixels stay visible.
  const int x0 = static_cast<int>(std::floor(r.xMin())), x1 = static_cast<int>(std::ceil(r.xMax()));
  // The flip makes yMax the upper edge: at height 100, a clip from 10 to 30 covers rows 70 to 90.
  const int y0 = static_cast<int>(std::floor(static_cast<float>(height_) - r.yMax()));
  const int y1 = static_cast<int>(std::ceil(static_cast<float>(height_) - r.yMin()));
  const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &clip);
}

}  // namespace engine
