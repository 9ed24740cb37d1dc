#pragma once

#include "core/views/GameElementViewController.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

// An offer balloon drifting over the board, with the arrow that points the
// player to it.
class BalloonViewController final : public GameElementViewController {
  ENGINE_REFLECT(BalloonViewController)
  engine::Ref<engine::GameObject> arrow;

  void Show() override;
};
