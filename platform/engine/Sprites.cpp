/*
 * Resolves picture references to shared sprites, reading image and atlas files through the
 * engine's resources. A reference goes from Get to Find, which loads either a whole texture or an
 * atlas that in turn loads its texture, and each level caches only what succeeded. PNG files give
 * just their size at load, and their pixels are decoded at the first read; other images are
 * decoded at once. Errors travel up as text, and Get turns them into a warning and a placeholder.
 */
#include "platform/engine/Sprites.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/ImageCodec.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

uint64_t NextTextureId() {
  // Counts up so that no two textures share an id, even when one is built at a freed one's
  // address; the atomic keeps this true across threads.
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Writes `out` only after all four values have passed, so a caller's default survives a failure.
bool ReadRect(const nlohmann::json& j, Rect& out) {
  if (!j.is_array() || j.size() != 4) return false;
  for (const auto& v : j)
    if (!v.is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  return true;
}

enum class PngHeader { Size, Bad, NotPng };

// The size in a PNG's header (the signature, then the IHDR chunk), read
// without decoding anything.
PngHeader ReadPngSize(const std::string& file, int& width, int& height) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  uint8_t head[24];
  std::ifstream in(file, std::ios::binary);
  // The 24 bytes are the 8-byte signature, then the chunk's length, type, width and height at 4
  // bytes each. A shorter or unreadable file also counts as NotPng, which leaves the verdict to
  // the full decoder.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head, kSignature, 8) != 0)
    return PngHeader::NotPng;
  const auto big = [&](int at) {
    // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256. Widening each byte to unsigned first
    // keeps the shift by 24 out of the sign bit.
    return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 | head[at + 3];
  };
  // Larger than any texture a renderer takes, and than pixels memory holds.
  constexpr uint32_t kMaxSide = 16384;
  // An IHDR chunk holds 13 bytes of data and must come first; otherwise the bytes read as width
  // and height would be something else.
  if (big(8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0) return PngHeader::Bad;
  const uint32_t w = big(16), h = big(20);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return PngHeader::Bad;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return PngHeader::Size;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)), id_(NextTextureId()) {
  // Pads with zeros or cuts, so that there are exactly four bytes per pixel; GetPixel indexes on
  // that without checking the buffer. The factors are widened before multiplying so the product
  // does not overflow an int.
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
}

std::shared_ptr<Texture> Texture::FromPngFile(int width, int height, std::string file) {
  // Built at 0 by 0 so the constructor allocates no pixels; the header's size is put in
  // afterwards.
  auto texture = std::make_shared<Texture>(0, 0, std::vector<uint8_t>{}, std::move(file));
  texture->width_ = width;
  texture->height_ = height;
  texture->decoded_ = false;
  return texture;
}

void Texture::Decode() const {
  // Set before the attempt, so a file that fails is not decoded and logged again at each read.
  decoded_ = true;
  RgbaImage image;
  std::string why;
  // The size must still match the header's, since sprite rectangles were already checked and cut
  // by it. On a mismatch the pixels are dropped, and the resize below fills the buffer with
  // transparent zeros.
  if (!DecodeImageFile(name_, image, why) || image.width != width_ || image.height != height_) {
    if (why.empty()) why = "its pixels do not match its header";
    Log::Error("Could not read the image " + name_ + ": " + why + "; drawing it transparent");
    image.pixels.clear();
  }
  pixels_ = std::move(image.pixels);
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const uint8_t* p = &pixels()[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  // Without this, a texture still waiting for its file would decode it at the next read and
  // overwrite these pixels.
  decoded_ = true;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  // The id stays the same, so the version is what tells a renderer that its upload is out of date.
  ++version_;
}

SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

void SpriteAtlas::Add(SpritePtr sprite) {
  // The key is a copy because `sprite` is moved from in the same call. A sprite of the same name
  // is replaced.
  const std::string name = sprite->name;
  sprites_.insert_or_assign(name, std::move(sprite));
}

TexturePtr LoadImageFile(const std::string& file, std::string& error) {
  int width = 0, height = 0;
  switch (ReadPngSize(file, width, height)) {
    case PngHeader::Size: return Texture::FromPngFile(width, height, file);
    case PngHeader::Bad:
      error = "Could not read the image " + file + ": its PNG header is damaged or its size out of range";
      return nullptr;
    case PngHeader::NotPng: break;
  }
  RgbaImage image;
  std::string why;
  if (!DecodeImageFile(file, image, why)) {
    error = "Could not read the image " + file + ": " + why;
    return nullptr;
  }
  return std::make_shared<Texture>(image.width, image.height, std::move(image.pixels), file);
}

Sprites& Sprites::Of(Engine& engine) { return engine.GetOrAddExtension<Sprites>(); }

TexturePtr Sprites::LoadTexture(const std::string& path, std::string* error) {
  // The key is the path as asked for, without the extension found, so a second request skips both
  // the search and the file.
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  auto file = engine_.resources().Locate(path, {".png", ".jpg", ".jpeg"});
  if (!file) {
    if (error) *error = "No image at resource path \"" + path + "\"";
    return nullptr;
  }
  std::string why;
  TexturePtr texture = LoadImageFile(file->string(), why);
  if (!texture) {
    if (error) *error = why;
    return nullptr;
  }
  textures_[path] = texture;
  return texture;
}

std::shared_ptr<const SpriteAtlas> Sprites::LoadAtlas(const std::string& path, std::string* error) {
  if (auto it = atlases_.find(path); it != atlases_.end()) return it->second;
  auto fail = [&](const std::string& why) -> std::shared_ptr<const SpriteAtlas> {
    if (error) *error = why;
    return nullptr;
  };
  auto text = engine_.resources().LoadText(path);
  if (!text) return fail("No sprite atlas at resource path \"" + path + "\"");
  // Parsing is told not to throw: malformed text gives a discarded value, which is not an object
  // and so fails the next check.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_object())
    return fail("The sprite atlas \"" + path + "\" is not an object with \"sprites\"");
  // An atlas without "image" reuses its own path, which LoadTexture searches with image
  // extensions: "Sprites/Icons" can find Sprites/Icons.png.
  std::string imagePath = path;
  if (j.contains("image")) {
    if (!j["image"].is_string()) return fail("The sprite atlas \"" + path + "\" has an \"image\" that is not a path");
    imagePath = j["image"].get<std::string>();
  }
  std::string why;
  TexturePtr texture = LoadTexture(imagePath, &why);
  if (!texture) return fail("The sprite atlas \"" + path + "\": " + why);
  // With no slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole path becomes the
  // name.
  const std::string atlasName = path.substr(path.find_last_of('/') + 1);
  auto atlas = std::make_shared<SpriteAtlas>(atlasName);
  for (const auto& [name, entry] : j["sprites"].items()) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    if (!entry.is_object()) return fail("The sprite atlas \"" + path + "\": sprite \"" + name + "\" is not an object");
    if (entry.contains("rect") && !ReadRect(entry["rect"], sprite->rect))
      return fail("The sprite atlas \"" + path + "\": sprite \"" + name + "\" has no [x, y, w, h] rect");
    Rect border;
    if (entry.contains("border")) {
      if (!ReadRect(entry["border"], border))
        return fail("The sprite atlas \"" + path + "\": sprite \"" + name + "\" has no [l, b, r, t] border");
      // ReadRect serves here as a reader of four numbers: x, y, width and height carry left,
      // bottom, right and top.
      sprite->border = {border.x, border.y, border.width, border.height};
    }
    if (entry.contains("pixelsPerUnit")) {
      if (!entry["pixelsPerUnit"].is_number() || entry["pixelsPerUnit"].get<float>() <= 0)
        return fail("The sprite atlas \"" + path + "\": sprite \"" + name + "\" has a bad pixelsPerUnit");
      sprite->pixelsPerUnit = entry["pixelsPerUnit"].get<float>();
    }
    const Rect& r = sprite->rect;
    // Checked after the default or the file's own rectangle is in place, so a later cut never
    // reaches past the texture. In a 256-pixel-wide image, x 200 with width 64 ends at 264 and
    // fails the atlas.
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.xMax() > static_cast<float>(texture->width()) ||
        r.yMax() > static_cast<float>(texture->height()))
      return fail("The sprite atlas \"" + path + "\": sprite \"" + name + "\" lies outside its image");
    atlas->Add(std::move(sprite));
  }
  // Reached only when every sprite passed; one bad entry rejects the whole atlas, and the next
  // request parses it anew.
  atlases_[path] = atlas;
  return atlas;
}

SpritePtr Sprites::Find(const std::string& ref, std::string* error) {
  if (ref.empty()) return nullptr;
  if (auto it = sprites_.find(ref); it != sprites_.end()) return it->second;
  SpritePtr found;
  const size_t hash = ref.find('#');
  if (hash == std::string::npos) {
    TexturePtr texture = LoadTexture(ref, error);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = ref.substr(ref.find_last_of('/') + 1);
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    found = sprite;
  } else {
    const std::string atlasPath = ref.substr(0, hash);
    const std::string name = ref.substr(hash + 1);
    if (atlasPath.empty() || name.empty() || name.find('#') != std::string::npos) {
      if (error) *error = "Invalid sprite reference \"" + ref + "\"";
      return nullptr;
    }
    std::string why;
    auto atlas = LoadAtlas(atlasPath, &why);
    // For "Icons#Gold" the path "Icons" is tried first, then "SpriteAtlases/Icons". When both
    // fail, `why` holds the second reason.
    if (!atlas && atlasPath.find('/') == std::string::npos) atlas = LoadAtlas("SpriteAtlases/" + atlasPath, &why);
    if (!atlas) {
      if (error) *error = why;
      return nullptr;
    }
    found = atlas->GetSprite(name);
    if (!found) {
      if (error) *error = "No sprite \"" + name + "\" in the atlas \"" + atlasPath + "\"";
      return nullptr;
    }
  }
  // Keyed by the full reference, so later calls skip the split and the atlas lookup.
  sprites_[ref] = found;
  return found;
}

SpritePtr Sprites::Get(const std::string& ref) {
  if (ref.empty()) return nullptr;
  std::string error;
  // Find runs before the placeholder lookup, so a picture that loads on a later call takes over.
  // Placeholders have a map of their own, so Find keeps returning null for them, and an entry
  // there also silences repeated warnings.
  if (SpritePtr s = Find(ref, &error)) return s;
  if (auto it = placeholders_.find(ref); it != placeholders_.end()) return it->second;
  Log::Warning(error + "; drawing a placeholder");
  auto placeholder = std::make_shared<Sprite>();
  placeholder->name = ref;
  placeholder->rect = {0, 0, 100, 100};
  placeholders_[ref] = placeholder;
  return placeholder;
}

}  // namespace engine
