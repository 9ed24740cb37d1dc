#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/RaycastPassThrough.h"
#include "ui/system/UIModule.h"

class UIHighlighter;

namespace ui {
class Image;
}

// Darkens the screen and lifts chosen UI elements (and world pieces of the
// board) above the darkening. While something is highlighted its overlay
// catches the touches that no lifted element takes.
class HighlightModule final : public UIModule, public ui::ICanvasRaycastFilter {
  ENGINE_REFLECT(HighlightModule)
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::GameObject> hexagon;
  engine::Ref<engine::GameObject> dark;
  engine::Ref<ui::Image> image;

  void Initialize() override;
  void OnFrameBuilt(engine::GameObject& frame) override;
  void Destroy() override {}

  // Registers every highlighter under the canvas, inactive ones included;
  // the first one found keeps an id.
  void RefreshHighlighters();
  void AddHighlighter(UIHighlighter* highlighter);
  // Also takes its highlight away and leaves the highlighted list.
  void RemoveHighlighter(UIHighlighter* highlighter);

  // An element highlighted again is removed and lifted anew; the last call
  // decides whether the screen is dark.
  void AddHighlight(const std::string& id, bool raycast, bool darken);
  void RemoveHighlight(const std::string& id);
  void AddHighlightToStartsWith(const std::string& prefix, bool raycast, bool darken);
  void RemoveHighlightToStartsWith(const std::string& prefix);

  // Makes one cell object per unit square of the main board's land, under
  // the overlay and hidden; the cells replace those of an earlier board.
  // Without a main board no cells are made.
  void InitializeForCurrentBoard();
  void ClearBoard();
  void HighlightAllBoard();
  void HighlightTiles(const std::vector<engine::Vec2Int>& cells);
  // The board entities of those configuration ids: their views are raised
  // above the overlay (useSortingOrder) or their cells are shown.
  void HighlightPieces(const std::vector<std::string>& configIds, bool useSortingOrder);
  void RemoveBoardHighlight();

  // False where a shown board cell or a pass-through rectangle lets the
  // touch through to what lies beneath.
  bool IsRaycastLocationValid(ui::Vec2 screenPoint, const engine::Camera* eventCamera) const override;
  // Rectangles the overlay lets touches through while it is shown, for steps
  // that darken the screen but leave one place to press.
  ui::RaycastPassThrough& passThrough() { return passThrough_; }

  // The cell object's key: "(x, y)".
  static std::string CellKey(engine::Vec2Int cell);
  bool isBoardHighlighted() const { return isBoardHighlighted_; }
  const std::vector<engine::Ref<UIHighlighter>>& activeUiHighlights() const { return activeUiHighlights_; }
  bool IsRegistered(const std::string& id) const { return highlighters_.contains(id); }
  // Cell objects by CellKey; the board fills them.
  std::map<std::string, engine::Ref<engine::GameObject>>& objects() { return objects_; }

 protected:
  // Shown cells follow the world camera.
  void LateUpdate() override;

 private:
  void UpdateRaycast();
  void PlaceCells();
  void Register(UIHighlighter* highlighter);
  void ShowCell(engine::Vec2Int cell);
  void MarkBoardHighlighted();
  std::vector<std::string> IdsStartingWith(const std::string& prefix) const;

  std::map<std::string, engine::Ref<engine::GameObject>> objects_;
  std::map<std::string, engine::Ref<UIHighlighter>> highlighters_;
  std::vector<engine::Ref<engine::GameObject>> sortingGroups_;
  bool isBoardHighlighted_ = false;
  std::vector<engine::Ref<UIHighlighter>> activeUiHighlights_;
  ui::RaycastPassThrough passThrough_;
  // The main board's land: its lower-left corner in the world.
  engine::Vec2 boardOrigin_;
  int32_t UILayer = 5;
  int32_t DefaultLayer = 0;
};
