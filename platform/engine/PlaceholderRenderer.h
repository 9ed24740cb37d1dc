#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/engine/EngineExtension.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/Sprites.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Camera;
class Engine;
class GameObject;
class Graphics;
struct View;

// Draws every visible object as a placeholder: a shape and a colour derived
// from its name, and a short label, so any screen stays readable without art.
class PlaceholderRenderer final : public WorldPainter {
 public:
  PlaceholderRenderer();
  ~PlaceholderRenderer() override;
  // Binds to a renderer; a missing font only loses the labels.
  void Bind(SDL_Renderer* renderer);
  // The world, then every render layer (the UI) over it; sorting groups go
  // where the UI sorts them, or last when no layer sorts them.
  void Draw(Engine& engine, int width, int height);
  // The same pass through another view (a camera's).
  void Draw(Engine& engine, const View& view, int width, int height);
  // A sorting group's subtree through the current pass's view.
  void PaintWorldTree(GameObject& root) override;
  // Only `root` and what lies under it, seen through `view`.
  void DrawTree(Engine& engine, GameObject& root, const View& view, int width, int height);

 private:
  void BeginPass(const View& view, int width, int height);
  void DrawObject(GameObject& object, bool root = false);
  Graphics& graphics(int width, int height);
  SDL_Texture* Label(const std::string& text, bool dark);
  void ReleaseLabels();

  SDL_Renderer* renderer_ = nullptr;
  TTF_Font* font_ = nullptr;
  std::unordered_map<std::string, SDL_Texture*> labels_;
  std::unique_ptr<Graphics> graphics_;
  WorldToPixels toPixels_;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  int width_ = 0, height_ = 0;
};

// Renders the engine's scenes into a PNG of width x height, without a window.
bool RenderToPng(Engine& engine, int width, int height, const std::string& file, std::string& error);
// Renders what `camera` sees into an off-screen target of width x height
// and reads its pixels back (RGBA, rows from the top). The placeholder pass
// orders by depth itself, so the target needs no depth buffer of its own.
bool RenderCameraToImage(Engine& engine, const Camera& camera, int width, int height, RgbaImage& out,
                         std::string& error);
// Renders `root` and its subtree off-screen into a new texture of width x
// height (object previews); null with `error` when it cannot.
TexturePtr RenderTreeToTexture(Engine& engine, GameObject& root, const View& view, int width, int height,
                               std::string& error);
// The world rectangle the placeholder pass covers when it draws `root` and
// its subtree (what a render layer draws is not in it); none when it draws
// nothing there.
std::optional<Rect> DrawnBounds(const GameObject& root);

}  // namespace engine
