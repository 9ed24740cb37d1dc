#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineExtension.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rect.h"

namespace engine {

class Engine;

// Pixels in memory, RGBA, rows from the top. Drawing uploads them to the
// renderer on first use and again after SetPixels.
class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
  // A PNG file whose header gave its size: its pixels are decoded when first
  // read, so images nothing draws cost only their header. A file that does
  // not decode then is logged once and reads as transparent.
  static std::shared_ptr<Texture> FromPngFile(int width, int height, std::string file);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  const std::vector<uint8_t>& pixels() const {
    if (!decoded_) Decode();
    return pixels_;
  }
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  // (0, 0) is the top-left pixel; outside the texture: transparent.
  Color GetPixel(int x, int y) const;
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // Expires with the texture, so renderers can drop their uploads of it.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

 private:
  void Decode() const;

  int width_, height_;
  // Decoded on the main thread, where every texture is drawn and read.
  mutable std::vector<uint8_t> pixels_;
  mutable bool decoded_ = true;
  std::string name_;
  uint64_t id_;
  uint32_t version_ = 1;
  std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
};
using TexturePtr = std::shared_ptr<const Texture>;

// A picture: part of a texture, with nine-slice borders. Without a texture
// the sprite stands for a missing picture and is drawn as a placeholder.
struct Sprite {
  std::string name;
  TexturePtr texture;
  Rect rect;    // texture pixels, (x, y) the top-left corner
  Vec4 border;  // left, bottom, right, top, in pixels
  float pixelsPerUnit = 100;

  bool missing() const { return !texture; }
  Vec2 size() const { return {rect.width, rect.height}; }
};
using SpritePtr = std::shared_ptr<const Sprite>;

// Named sprites cut from one image.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  SpritePtr GetSprite(std::string_view name) const;
  size_t spriteCount() const { return sprites_.size(); }
  void Add(SpritePtr sprite);

 private:
  std::string name_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
};

// Pictures by reference, loaded from image files under the resource folder
// and cached for the engine's life.
//  - "Sprites/Star": the image Sprites/Star.png (or .jpg), whole;
//  - "Sprites/Icons#Gold": the sprite Gold of the atlas Sprites/Icons, a JSON
//    file {"image": path (default: the atlas's own path), "sprites": {name:
//    {"rect": [x, y, w, h] from the top-left, "border": [l, b, r, t],
//    "pixelsPerUnit": n}}} beside its image. A bare atlas name ("Icons#Gold")
//    is looked up under "SpriteAtlases/".
class Sprites final : public EngineExtension {
 public:
  explicit Sprites(Engine& engine) : engine_(engine) {}
  static Sprites& Of(Engine& engine);

  // Null for an empty reference. A reference that names no picture gives a
  // placeholder sprite named after the reference, and one warning.
  SpritePtr Get(const std::string& ref);
  // Null when the reference names no picture (failures are not cached).
  SpritePtr Find(const std::string& ref, std::string* error = nullptr);
  std::shared_ptr<const SpriteAtlas> LoadAtlas(const std::string& path, std::string* error = nullptr);
  TexturePtr LoadTexture(const std::string& path, std::string* error = nullptr);

 private:
  Engine& engine_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  std::map<std::string, SpritePtr, std::less<>> placeholders_;
  std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> atlases_;
  std::map<std::string, TexturePtr, std::less<>> textures_;
};

// Reads an image file into RGBA pixels; null with `error` when it cannot.
TexturePtr LoadImageFile(const std::string& file, std::string& error);

}  // namespace engine
