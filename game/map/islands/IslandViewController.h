#pragma once

#include <string>

#include "core/views/ViewController.h"

// An island on the map board, naming the world it leads to.
class IslandViewController : public ViewController {
  ENGINE_REFLECT(IslandViewController)
  std::string id;
  const std::string& ID() const { return id; }
  // The map is left; nothing to let go of.
  void Hide() {}
};
