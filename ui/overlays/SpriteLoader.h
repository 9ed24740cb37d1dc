#pragma once

#include <string>

#include "platform/engine/Sprites.h"

// Every picture the configuration names: "atlas name#sprite name", the atlas
// read from "SpriteAtlases/" + atlas name. Atlases by name and sprites by
// path are kept for the engine's life, failures never: the next call tries
// again.
class SpriteLoader {
 public:
  static constexpr const char* kAtlasFolder = "SpriteAtlases/";

  // The sprite, named after the atlas's own with "_atlas" appended; null,
  // with one error line, for an empty or malformed path, an atlas that does
  // not load or a name the atlas lacks.
  static engine::SpritePtr GetSprite(const std::string& path);
};
