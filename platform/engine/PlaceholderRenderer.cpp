/*
 * Draws the scene graph through SDL as flat coloured shapes with short name labels, on a renderer
 * the caller binds or on an off-screen software surface whose pixels become a PNG, an image or a
 * texture. Bind must come first, since the draw calls use its renderer. A pass then clears the
 * target, stores the world-to-pixel mapping and culling mask in BeginPass, and walks the object
 * tree in DrawObject. Extensions render after the scene objects and can reach sorting groups
 * through the world painter. The off-screen functions end their temporary PlaceholderRenderer
 * before destroying the SDL renderer it draws with.
 */
#include "platform/engine/PlaceholderRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Log.h"
#include "platform/engine/SortingGroup.h"

namespace engine {

namespace {

// TTF_Init counts its calls, so it runs only when the library is not up yet.
bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  return TTF_Init() == 0;
}

// Fans triangles from (cx, cy) to each edge of the ring, so the centre must see every edge. The
// modulo closes the shape: with four corners the last triangle joins corner 3 to corner 0.
void FillPolygon(SDL_Renderer* r, SDL_Color c, float cx, float cy, const std::vector<SDL_FPoint>& ring) {
  // One call per triangle: the software renderer would otherwise merge
  // neighbouring fan triangles into rectangles.
  for (size_t i = 0; i < ring.size(); ++i) {
    const SDL_Vertex triangle[3] = {
        {{cx, cy}, c, {0, 0}}, {ring[i], c, {0, 0}}, {ring[(i + 1) % ring.size()], c, {0, 0}}};
    SDL_RenderGeometry(r, nullptr, triangle, 3, nullptr, 0);
  }
}

// Half the width and height, in world units, of an object's placeholder.
Vec2 PlaceholderHalfSize(const GameObject& object) {
  // A mirrored object has a negative scale, so fabs keeps the half size positive. At scale 1 the
  // shape is 0.8 units wide, which leaves a gap of 0.2 between neighbours one unit apart.
  const Vec3 scale = object.lossyScale();
  return {std::fabs(scale.x) * 0.4f, std::fabs(scale.y) * 0.4f};
}

// The same walk as the world pass's DrawObject, gathering rectangles.
void GrowByDrawn(const GameObject& object, std::optional<Rect>& box) {
  if (!object.activeInHierarchy()) return;
  bool unseen = false;
  for (const auto& c : object.components()) {
    if (!c->IsAlive()) continue;
    // A layer-drawn object takes its whole subtree out of the box, while an IUnseen one gives up
    // only its own rectangle and its children still count.
    if (dynamic_cast<const ILayerDrawn*>(c.get())) return;
    unseen = unseen || dynamic_cast<const IUnseen*>(c.get());
  }
  if (!unseen) {
    const Vec3 p = object.position();
    const Vec2 half = PlaceholderHalfSize(object);
    const Vec2 lo{p.x - half.x, p.y - half.y}, hi{p.x + half.x, p.y + half.y};
    // The first rectangle becomes the box as it is; growing from a default Rect would wrongly pull
    // the world origin in.
    if (!box) {
      box = Rect::MinMax(lo, hi);
    } else {
      box = Rect::MinMax({std::min(box->xMin(), lo.x), std::min(box->yMin(), lo.y)},
                         {std::max(box->xMax(), hi.x), std::max(box->yMax(), hi.y)});
    }
  }
  for (size_t i = 0; i < object.childCount(); ++i) GrowByDrawn(*object.GetChild(i), box);
}

}  // namespace

PlaceholderRenderer::PlaceholderRenderer() = default;

// Label textures belong to the bound renderer, so that renderer must still exist when this runs.
PlaceholderRenderer::~PlaceholderRenderer() {
  graphics_.reset();
  ReleaseLabels();
  if (font_) TTF_CloseFont(font_);
}

void PlaceholderRenderer::Bind(SDL_Renderer* renderer) {
  // Textures made by one renderer cannot be drawn by another, so a change of renderer empties the
  // label cache and drops the Graphics. The old renderer must still be alive here. Binding the
  // same one again keeps both.
  if (renderer_ != renderer) {
    ReleaseLabels();
    graphics_.reset();
  }
  renderer_ = renderer;
  // The font does not depend on the renderer and survives a rebind; if it failed to load, the next
  // Bind tries again.
  if (!font_ && EnsureTtf()) {
    font_ = TTF_OpenFont(ISLES_DEFAULT_FONT, 13);
    if (!font_) Log::Warning(std::string("Label font unavailable, drawing without labels: ") + TTF_GetError());
  }
}

void PlaceholderRenderer::ReleaseLabels() {
  for (auto& [text, texture] : labels_) SDL_DestroyTexture(texture);
  labels_.clear();
}

// The cache owns the returned texture, so callers must not destroy it.
SDL_Texture* PlaceholderRenderer::Label(const std::string& text, bool dark) {
  if (!font_ || text.empty()) return nullptr;
  // The prefix keeps the two inks apart: "d:Crate" and "l:Crate" are separate textures of the same
  // text.
  const std::string key = (dark ? "d:" : "l:") + text;
  if (auto it = labels_.find(key); it != labels_.end()) return it->second;
  const SDL_Color ink = dark ? SDL_Color{20, 20, 20, 255} : SDL_Color{245, 245, 245, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, text.c_str(), ink);
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (surface) SDL_FreeSurface(surface);
  // A failed render is stored as null too, so the same text is not tried again on every frame.
  labels_[key] = texture;
  return texture;
}

void PlaceholderRenderer::BeginPass(const View& view, int width, int height) {
  width_ = width;
  height_ = height;
  // orthographicSize is half the view's height in world units and must not be 0. A height of 600
  // pixels and a size of 5 give 60 pixels per unit.
  toPixels_.pixelsPerUnit = static_cast<float>(height) / (2.0f * view.orthographicSize);
  // The pixel where the world origin falls, with y still counted upwards. At 800 x 600, 60 pixels
  // per unit and a centre of (2, 0) this is (280, 300).
  toPixels_.origin = {static_cast<float>(width) / 2.0f - view.center.x * toPixels_.pixelsPerUnit,
                      static_cast<float>(height) / 2.0f - view.center.y * toPixels_.pixelsPerUnit};
  cullingMask_ = view.cullingMask;
  // From here on graphics_ is set and has the pass's size; Draw, DrawTree and DrawObject
  // dereference it without a check.
  Graphics& g = graphics(width, height);
  g.BeginFrame();
  g.SetWorldPainter(this);
}

void PlaceholderRenderer::Draw(Engine& engine, int width, int height) { Draw(engine, engine.view(), width, height); }

void PlaceholderRenderer::Draw(Engine& engine, const View& view, int width, int height) {
  // Alpha is forced to opaque here, whereas DrawTree clears with the view's own alpha so that a
  // preview can have a transparent background.
  SDL_SetRenderDrawColor(renderer_, view.background.r, view.background.g, view.background.b, 255);
  SDL_RenderClear(renderer_);
  BeginPass(view, width, height);
  SceneManager& scenes = engine.scenes();
  // Scenes and their roots are drawn in index order, so where shapes overlap the later one covers
  // the earlier.
  for (size_t s = 0; s < scenes.sceneCount(); ++s) {
    Scene* scene = scenes.GetSceneAt(s);
    for (size_t i = 0; i < scene->rootCount(); ++i) DrawObject(*scene->GetRoot(i));
  }
  bool sorted = false;
  for (size_t i = 0; i < engine.extensions().size(); ++i) {
    engine.extensions()[i]->OnRender(*graphics_);
    // Every extension still renders; a single one that sorts the groups itself is enough to skip
    // the loop below, which would paint them a second time.
    sorted = sorted || engine.extensions()[i]->SortsWorldGroups();
  }
  if (!sorted) {
    // A copy: drawing runs no behaviour, but keep the pass safe anyway.
    const std::vector<SortingGroup*> groups = SortingGroup::allGroups();
    for (SortingGroup* group : groups) PaintWorldTree(*group->gameObject());
  }
}

// Built on first use, because Bind drops it whenever the renderer changes. Bind must have supplied
// renderer_ by then.
Graphics& PlaceholderRenderer::graphics(int width, int height) {
  if (!graphics_) graphics_ = std::make_unique<Graphics>(renderer_, width, height);
  graphics_->Resize(width, height);
  return *graphics_;
}

void PlaceholderRenderer::DrawTree(Engine& engine, GameObject& root, const View& view, int width, int height) {
  SDL_SetRenderDrawColor(renderer_, view.background.r, view.background.g, view.background.b, view.background.a);
  SDL_RenderClear(renderer_);
  BeginPass(view, width, height);
  DrawObject(root);
  // BeginPass installed this object as the world painter. It is taken away before the extensions
  // run, so in a tree pass they cannot get back to PaintWorldTree through the Graphics.
  graphics_->SetWorldPainter(nullptr);
  for (size_t i = 0; i < engine.extensions().size(); ++i) engine.extensions()[i]->OnRenderTree(*graphics_, root);
}

// Relies on the mapping and mask left by the last BeginPass. Passing true lets the root through
// although it is layer-drawn; the recursion goes back to false, so layer-drawn objects nested
// below are still left out.
void PlaceholderRenderer::PaintWorldTree(GameObject& root) {
  if (root.activeInHierarchy()) DrawObject(root, true);
}

// An inactive or layer-drawn object ends the walk for its whole subtree. An unseen or culled one
// loses only its own shape and label, and the walk goes on to its children.
void PlaceholderRenderer::DrawObject(GameObject& object, bool root) {
  if (!object.activeInHierarchy()) return;
  bool unseen = false;
  bool drawn = false;
  for (const auto& c : object.components()) {
    if (!c->IsAlive()) continue;
    // This loop only collects flags and paints nothing, so a layer-drawn component stops the
    // object even when it is listed after a world-drawn one.
    if (!root && dynamic_cast<const ILayerDrawn*>(c.get())) return;
    unseen = unseen || dynamic_cast<const IUnseen*>(c.get());
    drawn = drawn || dynamic_cast<const IWorldDrawn*>(c.get());
  }
  const bool culled = (cullingMask_ & Layers::MaskOf(object.layer())) == 0;
  // Every drawing component: a trail behind a particle system shows both.
  if (!culled && drawn)
    for (const auto& c : object.components())
      if (const auto* d = dynamic_cast<const IWorldDrawn*>(c.get()); d && c->IsAlive())
        d->DrawWorld(*graphics_, toPixels_);
  // Layers are tested per object, so a child of a culled parent may still be visible. World-drawn
  // components of an unseen object have already painted above.
  if (unseen || culled) {
    for (size_t i = 0; i < object.childCount(); ++i) DrawObject(*object.GetChild(i));
    return;
  }
  const float ppu = toPixels_.pixelsPerUnit;
  const Vec3 p = object.position();
  const Vec2 half = PlaceholderHalfSize(object);
  const float sx = half.x * ppu;
  const float sy = half.y * ppu;
  const Vec2 at = toPixels_.Apply(p);
  const float x = at.x;
  const float y = static_cast<float>(height_) - at.y;  // screen y grows downwards
  const uint32_t h = PlaceholderHash(object.name());
  const Color shade = PlaceholderColor(h);
  const SDL_Color color{shade.r, shade.g, shade.b, 255};

  std::vector<SDL_FPoint> ring;
  // The quotient by 360 picks the shape: a hash of 1100 gives 3, then 0, a rectangle; 400 gives 1,
  // an ellipse; 725 gives 2, a diamond.
  switch (h / 360u % 3u) {
    case 0: ring = {{x - sx, y - sy}, {x + sx, y - sy}, {x + sx, y + sy}, {x - sx, y + sy}}; break;
    case 1:
      for (int i = 0; i < 24; ++i) {
        // Twenty-four points, 15 degrees apart; separate x and y radii turn the circle into an
        // ellipse under uneven scale.
        const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / 24.0f;
        ring.push_back({x + std::cos(a) * sx, y + std::sin(a) * sy});
      }
      break;
    default: ring = {{x, y - sy}, {x + sx, y}, {x, y + sy}, {x - sx, y}}; break;
  }
  FillPolygon(renderer_, color, x, y, ring);

  // The weights add up to 1000, so the brightness runs from 0 to 255000 and the threshold sits
  // near the middle. A grey of 200 scores 200000 and gets dark ink; pure blue scores 29070 and
  // gets light ink.
  const bool dark = color.r * 299 + color.g * 587 + color.b * 114 > 128000;
  // Null for an empty name or without a font; the shape then stands without a label.
  if (SDL_Texture* label = Label(object.name().substr(0, 8), dark)) {
    int w = 0, hgt = 0;
    SDL_QueryTexture(label, nullptr, nullptr, &w, &hgt);
    SDL_FRect dst{x - static_cast<float>(w) / 2.0f, y - static_cast<float>(hgt) / 2.0f, static_cast<float>(w),
                  static_cast<float>(hgt)};
    SDL_RenderCopyF(renderer_, label, nullptr, &dst);
  }
  // Children come after their parent's shape and label, so they paint over both.
  for (size_t i = 0; i < object.childCount(); ++i) DrawObject(*object.GetChild(i));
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
    // The inner scope destroys the label textures before SDL_DestroyRenderer runs below.
    PlaceholderRenderer placeholders;
    placeholders.Bind(renderer);
    placeholders.Draw(engine, width, height);
    // SDL may still hold queued draw commands; presenting flushes them into the surface before it
    // is saved.
    SDL_RenderPresent(renderer);
    ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) error = "Could not write " + file + ": " + IMG_GetError();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return ok;
}

namespace {

// A software renderer over a new RGBA surface of width x height.
struct OffscreenTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;

  // On failure, whatever was already created stays in the members and the destructor frees it, so
  // a caller can simply return.
  bool Open(int width, int height, std::string& error) {
    // Checked before allocating: the largest target, 8192 x 8192 at 4 bytes a pixel, takes 256
    // MiB.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
      error = "A render target must be 1 to 8192 pixels wide and high, not " + std::to_string(width) + "x" +
              std::to_string(height);
      return false;
    }
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
      error = std::string("Could not create a surface: ") + SDL_GetError();
      return false;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
      error = std::string("Could not create a software renderer: ") + SDL_GetError();
      return false;
    }
    return true;
  }
  // The pixels, rows from the top.
  std::vector<uint8_t> Pixels() const {
    const auto width = static_cast<size_t>(surface->w);
    std::vector<uint8_t> pixels(width * static_cast<size_t>(surface->h) * 4);
    SDL_LockSurface(surface);
    // Copied row by row because the surface's pitch may be larger than width * 4, while the result
    // is tightly packed.
    for (int y = 0; y < surface->h; ++y)
      std::memcpy(&pixels[static_cast<size_t>(y) * width * 4],
                  static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch, width * 4);
    SDL_UnlockSurface(surface);
    return pixels;
  }
  ~OffscreenTarget() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

}  // namespace

bool RenderCameraToImage(Engine& engine, const Camera& camera, int width, int height, RgbaImage& out,
                         std::string& error) {
  // Declared outside the drawing scope so that its renderer outlives the PlaceholderRenderer.
  // `out` is written only after the target has opened and the drawing is done.
  OffscreenTarget target;
  if (!target.Open(width, height, error)) return false;
  View view;
  const Vec3 position = camera.gameObject()->position();
  // Only the camera's x and y matter; its depth and rotation play no part in the view.
  view.center = {position.x, position.y};
  view.orthographicSize = camera.orthographicSize();
  view.background = camera.backgroundColor();
  view.background.a = 255;
  view.cullingMask = camera.cullingMask();
  {
    PlaceholderRenderer placeholders;
    placeholders.Bind(target.renderer);
    placeholders.Draw(engine, view, width, height);
    SDL_RenderPresent(target.renderer);
  }
  out.width = width;
  out.height = height;
  out.pixels = target.Pixels();
  return true;
}

TexturePtr RenderTreeToTexture(Engine& engine, GameObject& root, const View& view, int width, int height,
                               std::string& error) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    error = "A render target must be 1 to 8192 pixels wide and high, not " + std::to_string(width) + "x" +
            std::to_string(height);
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("Could not create a surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("Could not create a software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  {
    PlaceholderRenderer placeholders;
    placeholders.Bind(renderer);
    placeholders.DrawTree(engine, root, view, width, height);
    SDL_RenderPresent(renderer);
  }
  // The pixels are copied out so that the surface can be freed before the texture is built.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(width) * 4],
                static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                static_cast<size_t>(width) * 4);
  SDL_UnlockSurface(surface);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return std::make_shared<Texture>(width, height, std::move(pixels), root.name());
}

std::optional<Rect> DrawnBounds(const GameObject& root) {
  // Stays empty for an inactive root or a subtree of unseen objects, which tells "nothing drawn"
  // from a rectangle of zero size.
  std::optional<Rect> box;
  GrowByDrawn(root, box);
  return box;
}

}  // namespace engine
