#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"

// A module's layers (id and parent transform) as a scene file writes them:
// two columns, "layers.id" and "layers.transform", either one growing the list.
namespace ui_layers {

template <class Layer>
std::vector<std::string> Ids(const std::vector<Layer>& layers) {
  std::vector<std::string> column;
  for (const Layer& layer : layers) column.push_back(layer.id);
  return column;
}

template <class Layer>
void SetIds(std::vector<Layer>& layers, std::vector<std::string> column) {
  if (layers.size() < column.size()) layers.resize(column.size());
  for (size_t i = 0; i < column.size(); ++i) layers[i].id = std::move(column[i]);
}

template <class Layer>
std::vector<engine::Ref<engine::GameObject>> Transforms(const std::vector<Layer>& layers) {
  std::vector<engine::Ref<engine::GameObject>> column;
  for (const Layer& layer : layers) column.push_back(layer.transform);
  return column;
}

template <class Layer>
void SetTransforms(std::vector<Layer>& layers, std::vector<engine::Ref<engine::GameObject>> column) {
  if (layers.size() < column.size()) layers.resize(column.size());
  for (size_t i = 0; i < column.size(); ++i) layers[i].transform = column[i];
}

}  // namespace ui_layers
