/*
 * Runs the banner in timed steps: place it unseen, wait, prepare the letters of each label,
 * reveal, hold, shrink and report. The labels' characters and tweeners live in letters_, which a
 * flight refills and OnDisable empties. The waits are computed from the letter count of the first
 * label, and the arrival is reported only after the shrinking.
 */
#include "ui/flying/NewAreaTextFlyingObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/tween/CharacterTweener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/animation/TextCharacters.h"

namespace {

constexpr float kLetterDelay = 0.05f;
constexpr float kSpringDuration = 0.7f;
constexpr float kShrinkDuration = 0.4f;

}  // namespace

const engine::FieldTable<NewAreaTextFlyingObject>& NewAreaTextFlyingObject::Fields() {
  using T = NewAreaTextFlyingObject;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(FlyingObjectBase::Fields())
                                                 .Field("textGroup", &T::textGroup)
                                                 .Field("canvasGroup", &T::canvasGroup)
                                                 .Field("confetti", &T::confetti);
  return table;
}

// Defined here, where TextCharacters and CharacterTweener are complete types; the unique_ptr
// members could not be destroyed with only the header's forward declarations.
NewAreaTextFlyingObject::NewAreaTextFlyingObject() = default;
NewAreaTextFlyingObject::~NewAreaTextFlyingObject() = default;

std::string NewAreaTextFlyingObject::BannerText(const std::string& area) {
  return " New Area \n <size=170>" + area + "</size> ";
}

void NewAreaTextFlyingObject::SetAlpha(float alpha) {
  if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

void NewAreaTextFlyingObject::SetConfettiActive(bool active) {
  if (confetti) confetti->gameObject()->SetActive(active);
}

void NewAreaTextFlyingObject::OnDisable() { letters_.clear(); }

engine::Routine NewAreaTextFlyingObject::Fly(std::shared_ptr<TextFlyingObjectData> data, FlightReached onReached) {
  SetConfettiActive(false);
  const engine::Vec2 start = data->StartCanvasPosition;
  gameObject()->SetLocalPosition({start.x, start.y, 0});
  SetAlpha(0);
  co_await engine::WaitForSeconds{0.3f};

  SetConfettiActive(true);
  // Pairs kept from an earlier flight would otherwise be shrunk again by the loop further down.
  letters_.clear();
  for (const engine::Ref<ui::Text>& text : textGroup) {
    if (!text) continue;
    text->SetText(BannerText(data->text));
    text->ForceMeshUpdate();
    Letters& letters = letters_.emplace_back();
    letters.text = std::make_unique<TextCharacters>(text);
    // The tweener works on the characters held beside it. Members are destroyed in reverse order,
    // so it goes before them.
    letters.tweener = std::make_unique<tween::CharacterTweener>(*letters.text);
    for (int i = 0, n = letters.tweener->CharacterCount(); i < n; ++i) {
      // Letters start 0.05 s apart: the one at index 10 waits 0.5 s and settles at 1.2 s.
      const float delay = static_cast<float>(i) * kLetterDelay;
      letters.tweener->SetOffset(i, {0, -1});
      letters.tweener->SetScale(i, 0);
      letters.tweener->TweenOffset(i, {0, 0}, kSpringDuration)
          .SetEase(tween::Ease::OutElastic, 1, 0.6f)
          .SetDelay(delay);
      letters.tweener->TweenScale(i, 1, kSpringDuration).SetEase(tween::Ease::OutElastic, 2, 0.6f).SetDelay(delay);
    }
  }
  co_await engine::WaitForEndOfFrame{};

  SetAlpha(1);
  const int n = letters_.empty() ? 0 : letters_.front().tweener->CharacterCount();
  // Lasts one letter delay longer than the last spring: 20 letters give 1.7 s, and the last one
  // settles at 1.65 s. With no labels the count is 0 and only the spring time is waited.
  co_await engine::WaitForSeconds{static_cast<float>(n) * kLetterDelay + kSpringDuration};

  for (Letters& letters : letters_)
    for (int i = 0, count = letters.tweener->CharacterCount(); i < count; ++i)
      letters.tweener->TweenScale(i, 0, kShrinkDuration)
          .SetEase(tween::Ease::InBack, 2)
          .SetDelay(static_cast<float>(i) * kLetterDelay);
  co_await engine::WaitForSeconds{static_cast<float>(n) * kLetterDelay + kShrinkDuration};
  onReached();
}
