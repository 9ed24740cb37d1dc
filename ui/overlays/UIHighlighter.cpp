/*
 * Lifts an element by adding a canvas with its own sorting order, plus a raycaster if it is to
 * take touches, and destroys both to put it back. The two references record what is currently
 * added.
 */
#include "ui/overlays/UIHighlighter.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace {

void DestroyNow(engine::Object* object) {
  // Accepts null, so RemoveHighlight also works on an element that was never highlighted.
  if (object != nullptr && engine::Engine::HasCurrent()) engine::Engine::Current().DestroyImmediate(object);
}

}  // namespace

const engine::FieldTable<UIHighlighter>& UIHighlighter::Fields() {
  static const engine::FieldTable<UIHighlighter> table =
      engine::FieldTable<UIHighlighter>().Property("id", &UIHighlighter::ID, &UIHighlighter::SetID);
  return table;
}

void UIHighlighter::Highlight(bool raycast) {
  // A repeated call keeps the canvas and only adds or drops the raycaster.
  if (!canvas) {
    auto* added = gameObject()->AddComponent<ui::Canvas>();
    added->SetOverrideSorting(true);
    added->SetSortingLayerName(kSortingLayer);
    added->SetSortingOrder(kSortingOrder);
    canvas = engine::Ref<ui::Canvas>(added);
  }
  if (raycast && !raycaster) {
    raycaster = engine::Ref<ui::GraphicRaycaster>(gameObject()->AddComponent<ui::GraphicRaycaster>());
  } else if (!raycast && raycaster) {
    DestroyNow(raycaster.get());
    raycaster = nullptr;
  }
}

void UIHighlighter::RemoveHighlight() {
  DestroyNow(raycaster.get());
  raycaster = nullptr;
  DestroyNow(canvas.get());
  canvas = nullptr;
}
