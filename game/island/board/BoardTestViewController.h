#pragma once

#include "core/views/GameElementViewController.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/Rect.h"

// A board view for laying out boards by hand: it shows nothing in the game
// and gives the land's rectangle and the rectangle the sea closes, around the
// board's position, for a layout tool to draw.
class BoardTestViewController final : public GameElementViewController, public engine::IUnseen {
  ENGINE_REFLECT(BoardTestViewController)
  // Both empty while no board is linked.
  engine::Rect LandRect() const;
  engine::Rect OuterRect() const;
};
