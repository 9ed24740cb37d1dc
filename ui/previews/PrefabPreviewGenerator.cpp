#include "ui/previews/PrefabPreviewGenerator.h"

#include <algorithm>
#include <optional>

#include "framework/utils/Guid.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PlaceholderRenderer.h"
#include "platform/ui/Preview.h"
#include "platform/ui/RectTransform.h"

namespace {

// Far from the origin a float position keeps about a thousandth of a unit,
// so a box that should give 30 pixels can give 29.99: a twentieth of a pixel
// is not worth losing a row over.
int Truncated(double pixels) { return std::max(1, static_cast<int>(pixels + 0.05)); }

}  // namespace

PrefabPreviewGenerator::~PrefabPreviewGenerator() {
  if (engine::Camera* camera = renderCamera_.get(); camera && engine::Engine::HasCurrent())
    engine::Current().Destroy(camera->gameObject());
}

void PrefabPreviewGenerator::SetupCamera() {
  if (renderCamera_) return;
  engine::Engine& engine = engine::Current();
  engine::GameObject* object = engine::GameObject::Create("_PrefabPreviewGeneratorCamera");
  object->SetPosition({WorldPosition.x, WorldPosition.y, 0});
  engine.scenes().DontDestroyOnLoad(object);
  auto* camera = object->AddComponent<engine::Camera>();
  // It renders only when asked, onto transparent black.
  camera->SetEnabled(false);
  camera->SetBackgroundColor({0, 0, 0, 0});
  renderCamera_ = camera;
}

bool PrefabPreviewGenerator::RenderPreview(const std::string& path, int width, int height, engine::TexturePtr& texture,
                                           std::string& error) {
  SetupCamera();
  engine::Engine& engine = engine::Current();
  const engine::Vec3 spawn{WorldPosition.x, WorldPosition.y, 0};
  engine::GameObject* holder = ui::InstantiateForRender(engine, path, path + " - " + NewGuid(), spawn, error);
  if (!holder) return false;
  holder->SetActive(true);
  for (engine::ParticleSystem* particles : holder->GetComponentsInChildren<engine::ParticleSystem>())
    particles->gameObject()->SetActive(false);

  // A UI copy is framed by its own rectangle, stretched over the canvas;
  // anything else by what the world pass draws, grown from the spawn point.
  engine::Rect box{spawn.x, spawn.y, 0, 0};
  engine::GameObject* copy = holder->GetChild(0);
  if (auto* rect = copy->GetComponent<ui::RectTransform>()) {
    box = {spawn.x, spawn.y, rect->rect().width, rect->rect().height};
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  } else if (const std::optional<engine::Rect> drawn = engine::DrawnBounds(*copy)) {
    box = engine::Rect::MinMax({std::min(box.xMin(), drawn->xMin()), std::min(box.yMin(), drawn->yMin())},
                               {std::max(box.xMax(), drawn->xMax()), std::max(box.yMax(), drawn->yMax())});
  }
  if (!(box.width > 0 && box.height > 0)) {
    engine.DestroyImmediate(holder);
    error = "The template \"" + path + "\" draws nothing to frame";
    return false;
  }

  engine::Camera* camera = renderCamera_.get();
  const double aspect = static_cast<double>(box.width) / box.height;
  camera->SetAspect(static_cast<float>(aspect));
  // The box's height fills the view.
  camera->gameObject()->SetPosition({box.center().x, box.center().y, 0});
  camera->SetOrthographicSize(box.height / 2);

  int renderWidth = 0, renderHeight = 0;
  if (aspect * height > width) {
    renderWidth = Truncated(width);
    renderHeight = Truncated(width / aspect);
  } else {
    renderWidth = Truncated(aspect * height);
    renderHeight = Truncated(height);
  }
  engine::View view;
  view.center = box.center();
  view.orthographicSize = camera->orthographicSize();
  view.background = camera->backgroundColor();
  view.cullingMask = camera->cullingMask();
  engine::TexturePtr rendered = ui::RenderAndDestroy(engine, *holder, renderWidth, renderHeight, view, error);
  if (!rendered) return false;
  texture = std::move(rendered);
  return true;
}
