#pragma once

#include <cstddef>

namespace engine {

class SceneManager;

// Every object of every open scene, nested and inactive (pooled) ones
// included; with activeOnly, those active in their hierarchy alone.
size_t CountSceneObjects(const SceneManager& scenes, bool activeOnly = false);

}  // namespace engine
