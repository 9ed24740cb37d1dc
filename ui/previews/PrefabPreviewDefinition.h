#pragma once

#include <string>

#include "platform/engine/Math.h"

// A picture of an object template at a size in pixels.
struct PrefabPreviewDefinition {
  std::string prefabPath;
  engine::Vec2Int size;
};
