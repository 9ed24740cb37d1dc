/*
 * Darkens the screen around chosen UI elements and board cells, and decides which touches get past
 * the overlay. UI elements are lit through highlighters registered by id; board cells are images
 * made inactive beforehand, switched on by the highlight calls and kept in line with the camera
 * while the board is lit. Both kinds share the overlay and the parent object, which UpdateRaycast
 * switches by whether either is in use. Initialize must come first for the layers, and
 * InitializeForCurrentBoard before any cell can show.
 */
#include "ui/overlays/HighlightModule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/camera/ICameraController.h"
#include "core/grid/GridElementExtensions.h"
#include "core/views/ViewController.h"
#include "ecs/Contexts.h"
#include "generated/DeclaredEntityIndices.h"
#include "generated/GameContext.h"
#include "generated/GameEntity.h"
#include "generated/core/camera/camera.ecs.h"
#include "generated/core/common/common.ecs.h"
#include "generated/core/grid/grid.ecs.h"
#include "generated/core/views/views.ecs.h"
#include "generated/game/island/board/board.ecs.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Concat.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SortingGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/overlays/UIHighlighter.h"

const engine::FieldTable<HighlightModule>& HighlightModule::Fields() {
  using T = HighlightModule;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIModule::Fields())
                                                 .Field("canvas", &T::canvas)
                                                 .Field("parent", &T::parent)
                                                 .Field("hexagon", &T::hexagon)
                                                 .Field("dark", &T::dark)
                                                 .Field("image", &T::image);
  return table;
}

// The text is the map's key and is also parsed back by PlaceCells, so both formats must change
// together: x 2 and y 5 give "(2, 5)".
std::string HighlightModule::CellKey(engine::Vec2Int cell) {
  return engine::Concat("(", std::to_string(cell.x), ", ", std::to_string(cell.y), ")");
}

void HighlightModule::Initialize() {
  UILayer = engine::Layers::NameToLayer("UI");
  DefaultLayer = engine::Layers::NameToLayer("Default");
  RefreshHighlighters();
}

namespace {

// A shown cell lights its square of the darkened board.
constexpr engine::Color kCellColor{255, 255, 255, 56};

// The game's camera controller is asked first; the engine's main camera stands in when the entity,
// the controller or its camera is missing.
engine::Camera* WorldCamera() {
  GameContext& game = Contexts::sharedInstance().game();
  if (const GameEntity* camera = game.cameraEntity(); camera != nullptr && camera->camera().cameraController)
    if (engine::Camera* found = camera->camera().cameraController->Camera()) return found;
  return engine::Camera::main();
}

}  // namespace

void HighlightModule::InitializeForCurrentBoard() {
  // Runs before the checks, so a missing board leaves no cells instead of those of the last one.
  ClearBoard();
  const GameEntity* board = Contexts::sharedInstance().game().mainBoardEntity();
  if (board == nullptr || !board->hasBoard() || !board->hasPosition() || !parent) return;
  const engine::Vec3 centre = board->position().value;
  const engine::Vec2 half = board->board().size;
  // The board's size is taken as half extents: a centre of (5, 4) with a size of (3, 2) puts the
  // origin at (2, 2) and makes 6 by 4 cells.
  boardOrigin_ = {centre.x - half.x, centre.y - half.y};
  // Rounded up so that a partly covered edge still gets its cell: a half width of 2.25 makes 4.5,
  // hence 5 columns.
  const int width = static_cast<int>(std::ceil(half.x * 2)), height = static_cast<int>(std::ceil(half.y * 2));
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const std::string key = CellKey({x, y});
      engine::GameObject* cell = engine::GameObject::Create("Cell " + key, parent.get());
      auto* rect = cell->AddComponent<ui::RectTransform>();
      // Both anchors sit at the parent's lower left corner, which lets PlaceCells use a viewport
      // fraction times the parent's size as the position.
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({0, 0});
      auto* look = cell->AddComponent<ui::Image>();
      look->SetColor(kCellColor);
      look->raycastTarget = false;
      cell->SetActive(false);
      objects_.emplace(key, cell);
    }
}

void HighlightModule::PlaceCells() {
  engine::Camera* camera = WorldCamera();
  const ui::RectTransform* area = parent ? ui::RectTransform::Of(*parent) : nullptr;
  if (camera == nullptr || area == nullptr) return;
  const ui::Vec2 size = area->rect().size();
  for (auto& [key, object] : objects_) {
    // Hidden cells are skipped, so a cell has to be switched on before this runs to be placed in
    // the same call.
    if (!object || !object->activeSelf()) continue;
    ui::RectTransform* rect = ui::RectTransform::Of(*object);
    int x = 0, y = 0;
    if (rect == nullptr || std::sscanf(key.c_str(), "(%d, %d)", &x, &y) != 2) continue;
    const engine::Vec2 corner{boardOrigin_.x + static_cast<float>(x), boardOrigin_.y + static_cast<float>(y)};
    const engine::Vec3 low = camera->WorldToViewportPoint({corner.x, corner.y, 0});
    const engine::Vec3 high = camera->WorldToViewportPoint({corner.x + 1, corner.y + 1, 0});
    rect->SetAnchoredPosition({(low.x + high.x) / 2 * size.x, (low.y + high.y) / 2 * size.y});
    rect->SetSizeDelta({(high.x - low.x) * size.x, (high.y - low.y) * size.y});
  }
}

void HighlightModule::LateUpdate() {
  // The cells mark places in the world but lie on the screen, so they are placed anew each frame
  // in case the camera moved or zoomed.
  if (isBoardHighlighted_) PlaceCells();
}

void HighlightModule::UpdateRaycast() {
  const bool busy = isBoardHighlighted_ || !activeUiHighlights_.empty();
  // The overlay image needs the dark object on as well as a highlight; the parent needs only the
  // highlight.
  if (ui::Image* overlay = image.get()) overlay->SetEnabled(busy && dark && dark->activeSelf());
  if (parent) parent->SetActive(busy);
}

void HighlightModule::Register(UIHighlighter* highlighter) {
  // The first highlighter with an id keeps it: a later one with the same id is ignored while the
  // first is listed.
  if (highlighter == nullptr || highlighter->ID().empty() || highlighters_.contains(highlighter->ID())) return;
  highlighters_.emplace(highlighter->ID(), engine::Ref<UIHighlighter>(highlighter));
}

void HighlightModule::OnFrameBuilt(engine::GameObject& frame) {
  for (UIHighlighter* highlighter : frame.GetComponentsInChildren<UIHighlighter>(true)) Register(highlighter);
}

void HighlightModule::RefreshHighlighters() {
  if (canvas)
    for (UIHighlighter* highlighter : canvas->GetComponentsInChildren<UIHighlighter>(true)) Register(highlighter);
  UpdateRaycast();
}

void HighlightModule::AddHighlighter(UIHighlighter* highlighter) { Register(highlighter); }

void HighlightModule::RemoveHighlighter(UIHighlighter* highlighter) {
  if (highlighter == nullptr || highlighter->ID().empty()) return;
  highlighter->RemoveHighlight();
  auto found = highlighters_.find(highlighter->ID());
  // The id may be listed for another highlighter, since Register turns duplicates away; the entry
  // is erased only if it points to this one.
  if (found != highlighters_.end() && found->second.get() == highlighter) highlighters_.erase(found);
  // Left listed, its id could no longer be removed and the overlay would
  // hold every touch for good.
  std::erase(activeUiHighlights_, engine::Ref<UIHighlighter>(highlighter));
  UpdateRaycast();
}

void HighlightModule::AddHighlight(const std::string& id, bool raycast, bool darken) {
  auto found = highlighters_.find(id);
  if (found != highlighters_.end() && found->second) {
    const engine::Ref<UIHighlighter> highlighter = found->second;
    // A highlight that is already on is taken off first, so it is listed once and takes the new
    // raycast setting.
    if (std::find(activeUiHighlights_.begin(), activeUiHighlights_.end(), highlighter) != activeUiHighlights_.end())
      RemoveHighlight(id);
    highlighter->Highlight(raycast);
    activeUiHighlights_.push_back(highlighter);
    // The dark object follows the latest call, except that a lit board keeps it on whatever darken
    // says.
    if (dark) dark->SetActive(darken || isBoardHighlighted_);
  }
  UpdateRaycast();
}

void HighlightModule::RemoveHighlight(const std::string& id) {
  auto found = highlighters_.find(id);
  if (found != highlighters_.end() && found->second) {
    found->second->RemoveHighlight();
    std::erase(activeUiHighlights_, found->second);
  }
  // The dark object itself is left as it was; once no highlight remains, this call switches off
  // the overlay image and the parent.
  UpdateRaycast();
}

// The ids are copied out so that the callers do not walk the map while highlights change. An empty
// prefix matches every registered id.
std::vector<std::string> HighlightModule::IdsStartingWith(const std::string& prefix) const {
  std::vector<std::string> ids;
  for (const auto& [id, highlighter] : highlighters_)
    if (id.starts_with(prefix)) ids.push_back(id);
  return ids;
}

void HighlightModule::AddHighlightToStartsWith(const std::string& prefix, bool raycast, bool darken) {
  for (const std::string& id : IdsStartingWith(prefix)) AddHighlight(id, raycast, darken);
}

void HighlightModule::RemoveHighlightToStartsWith(const std::string& prefix) {
  for (const std::string& id : IdsStartingWith(prefix)) RemoveHighlight(id);
}

void HighlightModule::ShowCell(engine::Vec2Int cell) {
  auto found = objects_.find(CellKey(cell));
  // A cell outside the board has no entry and is passed over.
  if (found != objects_.end() && found->second) found->second->SetActive(true);
}

void HighlightModule::MarkBoardHighlighted() {
  // The flag and the dark object must both be set before UpdateRaycast, which reads them to switch
  // the overlay on. The cells to light must already be active, or PlaceCells passes them by.
  isBoardHighlighted_ = true;
  PlaceCells();
  if (dark) dark->SetActive(true);
  UpdateRaycast();
}

void HighlightModule::ClearBoard() {
  for (auto& [key, object] : objects_)
    if (object && engine::Engine::HasCurrent()) engine::Engine::Current().Destroy(object.get());
  objects_.clear();
}

void HighlightModule::HighlightAllBoard() {
  for (auto& [key, object] : objects_)
    if (object) object->SetActive(true);
  MarkBoardHighlighted();
}

void HighlightModule::HighlightTiles(const std::vector<engine::Vec2Int>& cells) {
  // This adds to the cells shown by earlier calls and does not replace them.
  for (engine::Vec2Int cell : cells) ShowCell(cell);
  MarkBoardHighlighted();
}

void HighlightModule::HighlightPieces(const std::vector<std::string>& configIds, bool useSortingOrder) {
  GameContext& game = Contexts::sharedInstance().game();
  for (const std::string& configId : configIds) {
    // Copied: raising a view must not disturb the index being walked.
    std::vector<GameEntity*> entities;
    ContextsExtensions::GetEntitiesWithConfigId(game, configId).CopyTo(entities);
    for (GameEntity* entity : entities) {
      if (!entity->hasGridElementPosition()) continue;
      ViewController* controller = entity->hasView() ? entity->view().controller.get() : nullptr;
      engine::GameObject* viewObject = controller != nullptr ? controller->gameObject() : nullptr;
      // A piece is lit either by raising its view through a sorting group on the UI layer or by
      // lighting the cells it covers. The second way also serves a piece without a view when
      // sorting was asked for.
      if (useSortingOrder && viewObject != nullptr) {
        auto* group = viewObject->AddComponent<engine::SortingGroup>();
        group->sortingLayerName = UIHighlighter::kSortingLayer;
        group->sortingOrder = UIHighlighter::kSortingOrder;
        engine::Layers::SetLayerRecursively(*viewObject, UILayer);
        // Remembered so that RemoveBoardHighlight can take off the group and reset the layer.
        sortingGroups_.emplace_back(viewObject);
        continue;
      }
      const engine::Vec2Int size = GridElementExtensions::GetGridElementSize(*entity);
      const engine::Vec2Int origin = GridElementExtensions::GetGridPosition(entity->gridElementPosition());
      // A piece of size 2 by 1 at (3, 4) lights the cells (3, 4) and (4, 4).
      for (int x = origin.x; x < origin.x + size.x; ++x)
        for (int y = origin.y; y < origin.y + size.y; ++y) ShowCell({x, y});
    }
  }
  MarkBoardHighlighted();
}

void HighlightModule::RemoveBoardHighlight() {
  for (auto& [key, object] : objects_)
    if (object) object->SetActive(false);
  for (const engine::Ref<engine::GameObject>& object : sortingGroups_) {
    if (!object) continue;
    // The group is removed at once and not later in the frame, so a highlight that follows
    // directly can add a fresh one.
    if (auto* group = object->GetComponent<engine::SortingGroup>(); group && engine::Engine::HasCurrent())
      engine::Engine::Current().DestroyImmediate(group);
    // The earlier layer is not recorded: each raised view goes to the default layer, children
    // included.
    engine::Layers::SetLayerRecursively(*object, DefaultLayer);
  }
  sortingGroups_.clear();
  // Cleared before UpdateRaycast, which then keeps the parent on only if a UI highlight remains.
  isBoardHighlighted_ = false;
  UpdateRaycast();
}

// True lets the overlay take the touch, false lets it through to what lies beneath. A point inside
// a shown cell goes through, as does one that passThrough_ holds; the others are kept. An inactive
// module filters nothing and answers true.
bool HighlightModule::IsRaycastLocationValid(ui::Vec2 screenPoint, const engine::Camera*) const {
  if (!gameObject()->activeInHierarchy()) return true;
  // The root canvas maps the point through its event camera when it has one.
  for (const auto& [key, object] : objects_) {
    if (!object || !object->activeInHierarchy()) continue;
    const ui::RectTransform* rect = ui::RectTransform::Of(*object);
    if (rect != nullptr && ui::RectHoldsScreenPoint(*rect, screenPoint)) return false;
  }
  return !passThrough_.Holds(screenPoint);
}
