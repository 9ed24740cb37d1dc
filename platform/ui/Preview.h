#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Sprites.h"

namespace engine {
class Engine;
class GameObject;
struct View;
}  // namespace engine

namespace ui {

// Renders a fresh copy of the template at `path` into a texture of width x
// height, and destroys the copy. A UI template is laid out in a canvas of
// that size; anything else is seen through `view`. Null with `error` when
// the template cannot be made or drawn.
engine::TexturePtr RenderTemplateToTexture(engine::Engine& engine, const std::string& path, int width, int height,
                                           const engine::View& view, std::string& error);

// The two halves of that render, for a caller that looks at the copy in
// between (to frame it). A new inactive root `name` at `position` holding a
// copy of the template, with a canvas when the copy is a UI element; null
// with `error` when the template cannot be made.
engine::GameObject* InstantiateForRender(engine::Engine& engine, const std::string& path, const std::string& name,
                                         engine::Vec3 position, std::string& error);
// Activates such a root, renders it into a texture named after it and
// destroys it, drawn or not.
engine::TexturePtr RenderAndDestroy(engine::Engine& engine, engine::GameObject& holder, int width, int height,
                                    const engine::View& view, std::string& error);

}  // namespace ui
