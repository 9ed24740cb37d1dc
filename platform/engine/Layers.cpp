#include "platform/engine/Layers.h"

#include "platform/engine/GameObject.h"

namespace engine::Layers {

namespace {

struct Named {
  int32_t layer;
  std::string_view name;
};
// Walkers are pushed off "Building" objects; "BlockingBuilding" objects stand
// in the sea of the special islands.
constexpr Named kNames[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"},  {4, "Water"},
                            {5, "UI"},      {8, "Building"},      {9, "BlockingBuilding"}};

}  // namespace

int32_t NameToLayer(std::string_view name) {
  for (const Named& n : kNames)
    if (n.name == name) return n.layer;
  return -1;
}

std::string LayerToName(int32_t layer) {
  for (const Named& n : kNames)
    if (n.layer == layer) return std::string(n.name);
  return {};
}

void SetLayerRecursively(GameObject& object, int32_t layer) {
  object.ForEachInHierarchy([layer](GameObject& o) { o.SetLayer(layer); });
}

}  // namespace engine::Layers
