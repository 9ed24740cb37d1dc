#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Sprites.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class GameObject;

// Draws a world subtree through the current view, for a layer that places
// world objects among its own (a sorting group among the UI's canvases).
class WorldPainter {
 public:
  virtual ~WorldPainter() = default;
  virtual void PaintWorldTree(GameObject& root) = 0;
};

struct Vertex2D {
  Vec2 position;  // target pixels, origin bottom-left
  Color color;
  Vec2 uv;  // texture coordinates 0..1, origin top-left
};

// 2D drawing on one SDL renderer (a window's or an off-screen surface's), in
// pixels with y up. Textures are uploaded on first use and kept while their
// pixels live.
class Graphics {
 public:
  Graphics(SDL_Renderer* renderer, int width, int height);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void Resize(int width, int height);
  // Once per frame: forgets uploads of textures that no longer exist.
  void BeginFrame();

  // Triangles; a null texture fills with the vertex colours.
  void DrawTriangles(const Texture* texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                     int indexCount);
  // corners: bottom-left, top-left, top-right, bottom-right. uv: (u, v, width,
  // height) in texture coordinates, v from the top.
  void DrawQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color color);
  void FillQuad(const Vec2 corners[4], Color color) { DrawQuad(nullptr, corners, {0, 0, 1, 1}, color); }
  // A stand-in for a missing picture: a shape and a colour derived from the
  // name, and the name's start as a label.
  void DrawPlaceholder(const Vec2 corners[4], std::string_view name, uint8_t alpha);
  // One line of plain text centred on `center`, for labels.
  void DrawLabel(std::string_view text, Vec2 center, int size, Color color);

  // The world subtree at `root`, as the world pass would draw it; nothing
  // when the target has no world (an off-screen render of one tree).
  void SetWorldPainter(WorldPainter* painter) { painter_ = painter; }
  void DrawWorldTree(GameObject& root) {
    if (painter_) painter_->PaintWorldTree(root);
  }

  // Clipping to axis-aligned rectangles; nested clips intersect.
  void PushClip(const Rect& rect);
  void PopClip();

 private:
  SDL_Texture* Upload(const Texture& texture);
  void ApplyClip();

  struct Uploaded {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
    std::weak_ptr<const void> alive;
  };
  SDL_Renderer* renderer_;
  int width_, height_;
  std::unordered_map<uint64_t, Uploaded> uploads_;
  std::vector<Rect> clips_;
  WorldPainter* painter_ = nullptr;
};

// Stable hash of a name (FNV-1a), shared by every placeholder drawing.
uint32_t PlaceholderHash(std::string_view name);
// A saturated colour from the name's hash; the same name, the same colour.
Color PlaceholderColor(uint32_t hash);

}  // namespace engine
