#pragma once

#include "game/core/views/GameElementViewController.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

// The view every board plant gets: it holds an instance of the plant kind's
// own template under `container`, taken from the object pool while shown.
// Least: the kind's view is shown as it is; merged plants do not scale it yet.
class BoardTileBaseView final : public GameElementViewController {
  ENGINE_REFLECT(BoardTileBaseView)
  engine::Ref<engine::GameObject> container;

  void Show() override;
  void Hide() override;

  // The kind's instance while shown, else null.
  engine::GameObject* kindView() const { return kindView_.get(); }

 private:
  void ReleaseKindView();

  engine::Ref<engine::GameObject> kindView_;
};
