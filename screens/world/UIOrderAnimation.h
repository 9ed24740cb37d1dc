#pragma once

#include <functional>
#include <string>

#include "platform/engine/Animation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Routine.h"

namespace ui {
class HorizontalLayoutGroup;
}

// An order card's appear and disappear: plays the clip and, for as long as
// it lasts, rebuilds the strip's layout every frame so the other cards slide
// instead of jumping.
class UIOrderAnimation final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(UIOrderAnimation)
  engine::Ref<ui::HorizontalLayoutGroup> layoutGroup;
  engine::Ref<engine::Animation> anim;
  std::string appearClipName;
  std::string disappearClipName;

  void Show(std::function<void()> onComplete);
  void Hide(std::function<void()> onComplete);
  // Stops the clip and the layout routine; no on-complete runs after it.
  void Clear();
  bool IsAnimating() const { return static_cast<bool>(routine_); }

 private:
  void Play(const std::string& clipName, std::function<void()> onComplete);
  engine::Routine FollowLayout(float seconds, std::function<void()> onComplete);

  engine::RoutineHandle routine_;
  bool onMonoService_ = false;
  bool running_ = false;
};
