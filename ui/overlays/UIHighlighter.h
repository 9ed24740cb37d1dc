#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"

namespace ui {
class Canvas;
class GraphicRaycaster;
}  // namespace ui

// Marks a UI element that the highlight module can lift above its darkening.
// While highlighted the element carries its own sorting canvas and, when it
// takes touches, a raycaster of its own.
class UIHighlighter final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIHighlighter)
  static constexpr const char* kSortingLayer = "UI";
  static constexpr int kSortingOrder = 100;

  const std::string& ID() const { return id; }
  void SetID(std::string value) { id = std::move(value); }

  // Lifts the element; with raycast it also takes touches above the overlay.
  void Highlight(bool raycast);
  // Drops the raycaster, then the canvas.
  void RemoveHighlight();

  ui::Canvas* highlightCanvas() const { return canvas.get(); }
  ui::GraphicRaycaster* highlightRaycaster() const { return raycaster.get(); }

 private:
  std::string id;
  engine::Ref<ui::Canvas> canvas;
  engine::Ref<ui::GraphicRaycaster> raycaster;
};
