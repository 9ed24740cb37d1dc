#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utils/Guid.h"
#include "framework/utils/OrderedMap.h"
#include "framework/utils/grid/IObjectGridView.h"
#include "platform/engine/Math.h"

using CellChangedDelegate = std::function<void(int32_t layer, engine::Vec2Int position)>;

// A layered grid of objects (not owned) in which one object may cover a
// rectangle of cells, with listeners per cell and for every cell. Invalid
// layers and positions show in the results of Get, IsEmpty, TrySet and
// Remove; listener operations need a valid cell.
template <class T>
class ObjectGrid {
 public:
  ObjectGrid(int32_t layers, engine::Vec2Int gridSize, std::shared_ptr<IObjectGridView> view)
      : layers_(layers), gridSize_(gridSize), view_(std::move(view)) {
    if (layers < 0 || gridSize.x < 0 || gridSize.y < 0)
      throw std::invalid_argument("ObjectGrid needs a non-negative layer count and size, got " +
                                  std::to_string(layers) + " layers of " + std::to_string(gridSize.x) + " x " +
                                  std::to_string(gridSize.y));
    const size_t cells = static_cast<size_t>(gridSize.x) * static_cast<size_t>(gridSize.y);
    grid_.assign(static_cast<size_t>(layers), std::vector<T*>(cells, nullptr));
    listenerGrid_.resize(static_cast<size_t>(layers));
    for (auto& layer : listenerGrid_) layer.resize(cells);
  }

  const std::shared_ptr<IObjectGridView>& View() const { return view_; }
  engine::Vec2Int Size() const { return gridSize_; }

  bool ValidateLayer(int32_t layer) const { return layer >= 0 && layer < layers_; }
  bool ValidatePosition(engine::Vec2Int position) const {
    return position.x >= 0 && position.x < gridSize_.x && position.y >= 0 && position.y < gridSize_.y;
  }
  bool Validate(int32_t layer, engine::Vec2Int position) const {
    return ValidateLayer(layer) && ValidatePosition(position);
  }

  // The rectangle's cells row by row: entry i * size.x + j is
  // (position.x + j, position.y + i). Empty for a size without cells.
  static std::vector<engine::Vec2Int> GetGridPositions(engine::Vec2Int position, engine::Vec2Int size) {
    std::vector<engine::Vec2Int> positions;
    if (size.x <= 0 || size.y <= 0) return positions;
    positions.reserve(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
    for (int32_t i = 0; i < size.y; ++i)
      for (int32_t j = 0; j < size.x; ++j) positions.push_back({position.x + j, position.y + i});
    return positions;
  }

  T* Get(int32_t layer, engine::Vec2Int position) const {
    return Validate(layer, position) ? Cell(layer, position) : nullptr;
  }

  bool IsEmpty(int32_t layer, engine::Vec2Int position, engine::Vec2Int objSize) const {
    if (!ValidateLayer(layer)) return false;
    for (const auto& p : GetGridPositions(position, objSize))
      if (!ValidatePosition(p) || Cell(layer, p) != nullptr) return false;
    return true;
  }

  // Places `obj` in every covered cell, reporting each cell as it is filled;
  // false, with nothing changed, when any covered cell is outside or taken.
  bool TrySet(int32_t layer, engine::Vec2Int position, engine::Vec2Int size, T* obj) {
    if (!ValidateLayer(layer)) return false;
    const auto positions = GetGridPositions(position, size);
    for (const auto& p : positions)
      if (!ValidatePosition(p)) return false;
    for (const auto& p : positions)
      if (Cell(layer, p) != nullptr) return false;
    for (const auto& p : positions) {
      Cell(layer, p) = obj;
      DispatchCellChanged(layer, p);
      DispatchAnyCellChanged(layer, p);
    }
    return true;
  }

  // Empties and reports every covered cell, whatever it held; returns what
  // the last covered cell held.
  T* Remove(int32_t layer, engine::Vec2Int position, engine::Vec2Int size) {
    if (!ValidateLayer(layer)) return nullptr;
    const auto positions = GetGridPositions(position, size);
    if (positions.empty()) return nullptr;
    for (const auto& p : positions)
      if (!ValidatePosition(p)) return nullptr;
    T* last = nullptr;
    for (const auto& p : positions) {
      last = Cell(layer, p);
      Cell(layer, p) = nullptr;
      DispatchCellChanged(layer, p);
      DispatchAnyCellChanged(layer, p);
    }
    return last;
  }

  std::string AddAnyListener(CellChangedDelegate callback) {
    std::string id = NewGuid();
    anyListeners_.insert(id, std::move(callback));
    return id;
  }
  void RemoveAnyListener(const std::string& id) { anyListeners_.erase(id); }

  std::string AddListener(int32_t layer, engine::Vec2Int position, CellChangedDelegate callback) {
    auto& table = TableAt(layer, position);
    if (!table) table = std::make_unique<ListenerTable>();
    std::string id = NewGuid();
    table->insert(id, std::move(callback));
    return id;
  }
  void RemoveListener(int32_t layer, engine::Vec2Int position, const std::string& id) {
    if (auto& table = TableAt(layer, position)) table->erase(id);
  }

  void DispatchCellChanged(int32_t layer, engine::Vec2Int position) {
    if (auto& table = TableAt(layer, position)) Call(*table, layer, position);
  }
  void DispatchAnyCellChanged(int32_t layer, engine::Vec2Int position) { Call(anyListeners_, layer, position); }

 private:
  using ListenerTable = OrderedMap<std::string, CellChangedDelegate>;

  size_t Index(engine::Vec2Int position) const {
    return static_cast<size_t>(position.x) * static_cast<size_t>(gridSize_.y) + static_cast<size_t>(position.y);
  }
  T*& Cell(int32_t layer, engine::Vec2Int position) { return grid_[static_cast<size_t>(layer)][Index(position)]; }
  T* Cell(int32_t layer, engine::Vec2Int position) const { return grid_[static_cast<size_t>(layer)][Index(position)]; }

  std::unique_ptr<ListenerTable>& TableAt(int32_t layer, engine::Vec2Int position) {
    if (!Validate(layer, position))
      throw std::out_of_range("No grid cell (" + std::to_string(position.x) + ", " + std::to_string(position.y) +
                              ") on layer " + std::to_string(layer));
    return listenerGrid_[static_cast<size_t>(layer)][Index(position)];
  }

  // Each callback is copied before it runs, so one that adds or removes
  // listeners of the same table cannot pull the table out from under us.
  static void Call(const ListenerTable& table, int32_t layer, engine::Vec2Int position) {
    for (size_t i = 0; i < table.size(); ++i) {
      CellChangedDelegate callback = (table.begin() + static_cast<std::ptrdiff_t>(i))->second;
      if (callback) callback(layer, position);
    }
  }

  std::vector<std::vector<std::unique_ptr<ListenerTable>>> listenerGrid_;
  ListenerTable anyListeners_;
  std::vector<std::vector<T*>> grid_;
  int32_t layers_;
  engine::Vec2Int gridSize_;
  std::shared_ptr<IObjectGridView> view_;
};
