#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"

namespace engine {

// Draws its object's subtree as one piece, placed by sorting layer and order
// among the UI's camera canvases, so a world object can stand over a UI's
// darkening layer. The world pass leaves the subtree to whoever sorts it;
// without a UI it is drawn last, over the world.
class SortingGroup final : public Behaviour, public Reflectable, public ILayerDrawn {
  ENGINE_REFLECT(SortingGroup)
  std::string sortingLayerName = "Default";
  int32_t sortingOrder = 0;

  // Every enabled group, in the order they were enabled.
  static const std::vector<SortingGroup*>& allGroups();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
