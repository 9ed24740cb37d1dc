#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldTable.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"

class TextCharacters;
namespace tween {
class CharacterTweener;
}
namespace ui {
class Text;
}

// Pops the characters of a text in one after another, or out again. A new
// call cancels the running one without its callback.
class AnimatedText final : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(AnimatedText)
  engine::Ref<ui::Text> target;

  AnimatedText();
  ~AnimatedText() override;

  // Characters grow in over 0.6 s, each in 0.25 s, then a 0.5 s rest.
  void Appear(std::function<void()> onComplete = nullptr);
  // Characters shrink away over one second, each in 0.15 s.
  void Disappear(std::function<void()> onComplete = nullptr);

  // The sequence now running, for callers that wait on it.
  const tween::Sequence& sequence() const { return sequence_; }

 private:
  void Run(float from, float to, float duration, tween::Ease ease, float spread, float rest,
           std::function<void()> onComplete);

  std::unique_ptr<TextCharacters> characters_;
  std::unique_ptr<tween::CharacterTweener> tweener_;
  tween::Sequence sequence_;
};
