#pragma once

#include <string>

#include "platform/engine/Sprites.h"

namespace engine {
class Engine;
struct View;
}  // namespace engine

namespace ui {

// Renders a fresh copy of the template at `path` into a texture of width x
// height, and destroys the copy. A UI template is laid out in a canvas of
// that size; anything else is seen through `view`. Null with `error` when
// the template cannot be made or drawn.
engine::TexturePtr RenderTemplateToTexture(engine::Engine& engine, const std::string& path, int width, int height,
                                           const engine::View& view, std::string& error);

}  // namespace ui
