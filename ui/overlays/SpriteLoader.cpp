#include "ui/overlays/SpriteLoader.h"

#include <memory>
#include <unordered_map>

#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineExtension.h"

namespace {

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

// The two caches live with the engine, so a new run (or test) starts empty.
class SpriteLoaderCaches final : public engine::EngineExtension {
 public:
  explicit SpriteLoaderCaches(engine::Engine& engine) : engine_(engine) { current_ = this; }
  ~SpriteLoaderCaches() override {
    if (current_ == this) current_ = nullptr;
  }

  static SpriteLoaderCaches& Of(engine::Engine& engine) {
    // The last one made is nearly always the one asked for: no search.
    if (current_ && &current_->engine_ == &engine) return *current_;
    return engine.GetOrAddExtension<SpriteLoaderCaches>();
  }

  engine::Engine& engine_;
  StringMap<std::shared_ptr<const engine::SpriteAtlas>> atlases;
  StringMap<engine::SpritePtr> sprites;

 private:
  static inline SpriteLoaderCaches* current_ = nullptr;
};

// Logged as from the loader's own call, so the line names SpriteLoader.
engine::SpritePtr Fail(const std::string& message, Dbg::Where where = Dbg::Where::current()) {
  Dbg::LogError(message, where);
  return nullptr;
}

}  // namespace

engine::SpritePtr SpriteLoader::GetSprite(const std::string& path) {
  engine::Engine& engine = engine::Engine::Current();
  SpriteLoaderCaches& caches = SpriteLoaderCaches::Of(engine);
  if (auto it = caches.sprites.find(path); it != caches.sprites.end()) return it->second;
  if (path.empty()) return Fail("Path cannot be null");
  const size_t hash = path.find('#');
  if (hash == std::string::npos || path.find('#', hash + 1) != std::string::npos) return Fail("Invalid path: " + path);
  const std::string atlasName = path.substr(0, hash);
  const std::string spriteName = path.substr(hash + 1);

  std::shared_ptr<const engine::SpriteAtlas> atlas;
  if (auto it = caches.atlases.find(atlasName); it != caches.atlases.end()) {
    atlas = it->second;
  } else {
    // The resource check keeps a name like "../Data/Index" inside the
    // resource folder: such an atlas is not found.
    const std::string resource = kAtlasFolder + atlasName;
    std::string why;
    atlas = engine::Sprites::Of(engine).LoadAtlas(resource, &why);
    if (!atlas) {
      // A file that is there but unreadable says why; a missing one does not.
      const bool present = engine.resources().Locate(resource, {".json", ".txt"}).has_value();
      return Fail("Invalid atlas: " + atlasName + (present ? " (" + why + ")" : ""));
    }
    caches.atlases.emplace(atlasName, atlas);
  }

  engine::SpritePtr found = atlas->GetSprite(spriteName);
  if (!found) return Fail("Invalid sprite: " + spriteName + " / " + atlasName);
  auto sprite = std::make_shared<engine::Sprite>(*found);
  sprite->name += "_atlas";
  caches.sprites.emplace(path, sprite);
  return sprite;
}
