#include "platform/ui/Preview.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlaceholderRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ui {

engine::TexturePtr RenderTemplateToTexture(engine::Engine& engine, const std::string& path, int width, int height,
                                           const engine::View& view, std::string& error) {
  if (!engine.resources().HasTemplate(path)) {
    error = "No object template at resource path \"" + path + "\"";
    return nullptr;
  }
  engine::GameObject* holder = engine::GameObject::Create("Preview " + path);
  holder->SetActive(false);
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
  holder->SetActive(true);
  engine::TexturePtr texture = engine::RenderTreeToTexture(engine, *holder, view, width, height, error);
  engine.DestroyImmediate(holder);
  return texture;
}

}  // namespace ui
