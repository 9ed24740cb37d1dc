/*
 * Staggers one scale tween per character of a text inside a single sequence, growing the
 * characters in or shrinking them out. Both public calls pass their numbers to Run, which builds
 * the tweener on first use, cancels what is still running and then fills a new sequence.
 */
#include "ui/animation/AnimatedText.h"

#include <algorithm>

#include "platform/tween/CharacterTweener.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Text.h"
#include "ui/animation/TextCharacters.h"

namespace {

constexpr float kOvershoot = 5;

}  // namespace

const engine::FieldTable<AnimatedText>& AnimatedText::Fields() {
  static const engine::FieldTable<AnimatedText> table =
      engine::FieldTable<AnimatedText>().Field("target", &AnimatedText::target);
  return table;
}

// Defined here because the header only forward declares the types that the unique_ptr members own.
AnimatedText::AnimatedText() = default;

AnimatedText::~AnimatedText() {
  sequence_.Kill();
  tweener_.reset();
}

void AnimatedText::Appear(std::function<void()> onComplete) {
  Run(0, 1, 0.25f, tween::Ease::OutBack, 0.6f, 0.5f, std::move(onComplete));
}

void AnimatedText::Disappear(std::function<void()> onComplete) {
  Run(1, 0, 0.15f, tween::Ease::InBack, 1.0f, 0, std::move(onComplete));
}

void AnimatedText::Run(float from, float to, float duration, tween::Ease ease, float spread, float rest,
                       std::function<void()> onComplete) {
  if (!tweener_) {
    // The target must be set before the first run, since the characters keep the reference given
    // here.
    characters_ = std::make_unique<TextCharacters>(target);
    tweener_ = std::make_unique<tween::CharacterTweener>(*characters_);
  }
  tweener_->KillAll();
  sequence_.Kill();
  sequence_ = tween::NewSequence();
  sequence_.SetLink(this);
  if (ui::Text* text = target.get()) text->ForceMeshUpdate();
  const int n = tweener_->CharacterCount();
  // One step past the last character: it moves nothing and only sets the
  // timing's end.
  for (int i = 0; i <= n; ++i) {
    // Written at once, so a character still waiting for its turn already shows the start scale.
    tweener_->SetScale(i, from);
    tween::Tween t = tweener_->TweenScale(i, to, duration);
    t.SetEase(ease, kOvershoot);
    // With 4 characters and a spread of 0.6 the starts are 0, 0.12, 0.24, 0.36 and 0.48 for the
    // extra step. The divisor n + 1 stays above zero for an empty text.
    const float at = spread * std::clamp(static_cast<float>(i) / static_cast<float>(n + 1), 0.0f, 1.0f);
    sequence_.Insert(at, t);
  }
  if (rest > 0) sequence_.AppendInterval(rest);
  if (onComplete) sequence_.OnComplete(std::move(onComplete));
}
