/*
 * Renders an object template to a texture in two steps that callers can also run apart.
 * InstantiateForRender puts a copy under an inactive holder, which the caller may adjust before
 * RenderAndDestroy activates it, draws its tree and destroys it. A null result from the first step
 * leaves no holder behind and a message in error.
 */
#include "platform/ui/Preview.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlaceholderRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ui {

engine::GameObject* InstantiateForRender(engine::Engine& engine, const std::string& path, const std::string& name,
                                         engine::Vec3 position, std::string& error) {
  if (!engine.resources().HasTemplate(path)) {
    error = "No object template at resource path \"" + path + "\"";
    return nullptr;
  }
  engine::GameObject* holder = engine::GameObject::Create(name);
  // Switched off before the copy is made beneath it, so the copy is not active in the hierarchy
  // until RenderAndDestroy.
  holder->SetActive(false);
  holder->SetPosition(position);
  engine::GameObject* copy = engine.resources().Instantiate(path, holder);
  if (!copy) {
    engine.DestroyImmediate(holder);
    error = "The template \"" + path + "\" could not be made";
    return nullptr;
  }
  // A UI copy needs a canvas of the texture's size to lay out in.
  if (copy->GetComponent<RectTransform>() && !copy->GetComponent<Canvas>()) {
    holder->AddComponent<RectTransform>();
    holder->AddComponent<Canvas>()->offscreen = true;
  }
  return holder;
}

// Consumes the holder: it is destroyed even when rendering yields no texture, so the caller must
// not use the reference afterwards.
engine::TexturePtr RenderAndDestroy(engine::Engine& engine, engine::GameObject& holder, int width, int height,
                                    const engine::View& view, std::string& error) {
  holder.SetActive(true);
  engine::TexturePtr texture = engine::RenderTreeToTexture(engine, holder, view, width, height, error);
  engine.DestroyImmediate(&holder);
  return texture;
}

engine::TexturePtr RenderTemplateToTexture(engine::Engine& engine, const std::string& path, int width, int height,
                                           const engine::View& view, std::string& error) {
  engine::GameObject* holder = InstantiateForRender(engine, path, "Preview " + path, {}, error);
  if (!holder) return nullptr;
  return RenderAndDestroy(engine, *holder, width, height, view, error);
}

}  // namespace ui
