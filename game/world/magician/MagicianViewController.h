#pragma once

#include <string>

#include "core/views/GameElementViewController.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"

namespace engine {
class Animation;
}  // namespace engine

// The magician's view: it appears with a flourish, then idles.
class MagicianViewController final : public GameElementViewController {
  ENGINE_REFLECT(MagicianViewController)
  engine::Ref<engine::Animation> anim;
  std::string appearClipName;
  std::string disappearClipName;
  std::string idleClipName;

  void Show() override;
};
