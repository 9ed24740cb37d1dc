/*
 * Plays a dialogue line by line. Appearing creates the optional background and calls ShowLine,
 * which places the portrait and starts a tween that reveals the text; when that tween completes,
 * OnTyped clears it and fades in the tap hint. The running text tween doubles as the "still
 * typing" flag, so a tap either completes it or moves to the next line. Disappearing gives the
 * portrait back to its pool and destroys the background.
 */
#include "screens/popups/DialoguePopup.h"

#include "framework/services/GameServices.h"
#include "framework/utils/Dbg.h"
#include "framework/utils/pools/SceneObjectPool.h"
#include "game/map/chapters/DialogueSO.h"
#include "game/world/level/LevelRecord.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/localization/LocalizationPackage.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "services/ads/analytics/AnalyticsHandlerService.h"
#include "ui/utils/UIHelper.h"

// These definitions match the extern template declarations in the header; without them the other
// files that use the templates would fail to link.
template class UIFrame<DialoguePopupProperties>;
template class UIPopup<DialoguePopupProperties>;

namespace {

constexpr float kHintDelay = 0.5f;
constexpr float kHintFade = 1.0f;

// A line is a term or plain text. Tools that play a dialogue without the
// game's services still read its terms from the loaded package.
std::string LineText(const std::string& term) {
  std::string text = UIHelper::Translate(term);
  // A result equal to the term means that no translation was found, so the loaded package is asked
  // next, and only a miss there is reported.
  if (text == term && !LocalizationPackage::TryGetTranslation(term, text)) LocalizationPackage::ReportMissingTerm(term);
  return text;
}

}  // namespace

const engine::FieldTable<DialogueBackground>& DialogueBackground::Fields() {
  static const engine::FieldTable<DialogueBackground> table = engine::FieldTable<DialogueBackground>();
  return table;
}

const engine::FieldTable<IntroDialogueBackground>& IntroDialogueBackground::Fields() {
  using T = IntroDialogueBackground;
  static const engine::FieldTable<T> table =
      engine::FieldTable<T>().Field("animation", &T::animation).Field("clips", &T::clips);
  return table;
}

void IntroDialogueBackground::SetLineNo(size_t lineIndex) {
  // Lines beyond the last clip leave the animation as it is: with two clips, the third line (index
  // 2) starts nothing new.
  if (animation && lineIndex < clips.size()) animation->Play(clips[lineIndex]);
}

const engine::FieldTable<DialoguePopup>& DialoguePopup::Fields() {
  using T = DialoguePopup;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(UIPopup<DialoguePopupProperties>::Fields())
                                                 .Field("backgroundContainer", &T::backgroundContainer)
                                                 .Field("nextButton", &T::nextButton)
                                                 .Field("leftContainer", &T::leftContainer)
                                                 .Field("rightContainer", &T::rightContainer)
                                                 .Field("text", &T::text)
                                                 .Field("tapToContinue", &T::tapToContinue)
                                                 .Method("OnNextButtonClicked", &T::OnNextButtonClicked);
  return table;
}

void DialoguePopup::OnInitialized() {
  if (nextButton) nextButton->onClick.AddListener(NextListener());
}

void DialoguePopup::OnDestroy() {
  // The listener is built anew from the same object and method as in OnInitialized, so no handle
  // has to be kept for removing it.
  if (nextButton) nextButton->onClick.RemoveListener(NextListener());
  // The tweens are killed rather than completed, as completing the text would start a new hint
  // fade on a popup that is going away.
  activeTextTween_.Kill();
  hintTween_.Kill();
  UIPopup<DialoguePopupProperties>::OnDestroy();
}

const DialogueSO* DialoguePopup::Dialogue() const { return properties ? properties->dialogueAsset.get() : nullptr; }

void DialoguePopup::OnBeforeAppear() {
  const DialogueSO* dialogue = Dialogue();
  if (dialogue && !dialogue->background.empty() && backgroundContainer) {
    if (engine::GameObject* go =
            engine::Current().resources().Instantiate(dialogue->background, backgroundContainer.get())) {
      // Two references are kept: the object, to destroy it later, and its DialogueBackground
      // component, which may be absent and is told about each new line.
      backgroundGo_ = go;
      background_ = go->GetComponent<DialogueBackground>();
    }
  }
  // Reset before SendStep, which reports the current index.
  currentLineIndex_ = 0;
  SendStep("start");
  ShowLine();
}

void DialoguePopup::ShowLine() {
  // Completing a tween that is still typing can run OnTyped and start a hint fade, so the hint
  // tween is killed after this point, not before.
  activeTextTween_.Complete();
  activeTextTween_ = {};
  ReleaseActorVisual();
  const DialogueSO* dialogue = Dialogue();
  if (dialogue == nullptr || currentLineIndex_ >= dialogue->lines.size()) return;
  const DialogueLine& line = dialogue->lines[currentLineIndex_];

  if (const ActorSO* actor = line.actor.get()) {
    const bool right = line.actorPosition == ActorPosition::Right;
    engine::GameObject* parent = (right ? rightContainer : leftContainer).get();
    const std::string* visual = actor->GetActorEmotionResource(line.actorEmotion);
    // An emotion without a visual is logged and the line still plays, just without a portrait.
    if (visual == nullptr) {
      Dbg::LogError("No visual for " + line.actorEmotion + " emotion of " + actor->actorName + "!");
    } else if (engine::GameObject* portrait = SceneObjectPool::Instance().GetSceneObject(*visual)) {
      portrait->SetParent(parent, false);
      // Portraits are pooled and may last have stood on the other side, so position and scale are
      // both set again; the right side is mirrored with an x scale of -1.
      portrait->SetLocalPosition({0, 0, 0});
      portrait->SetLocalScale({right ? -1.0f : 1.0f, 1, 1});
      portrait->SetActive(true);
      actorVisual_ = portrait;
    }
  }

  hintTween_.Kill();
  if (tapToContinue) tapToContinue->SetAlpha(0);
  int length = 0;
  if (text) {
    text->SetText(LineText(line.text));
    // Counted by the text component after the new text is set, because SetVisibleCharacters
    // indexes those same characters.
    length = text->CharacterCount();
  }
  SetVisibleCharacters(0);
  // The callbacks hold a Ref instead of a bare `this` and test it, so a tween that outlives the
  // popup does nothing.
  engine::Ref<DialoguePopup> self(this);
  // The value runs from 0 to the character count at 50 a second: 120 characters take 2.4 seconds,
  // and after one second 50 are visible. The cast to int drops the fraction, so a character
  // appears only once the value has reached it.
  activeTextTween_ = tween::To([self] { return self ? static_cast<float>(self->visibleCharacters_) : 0.0f; },
                               [self](float value) {
                                 if (self) self->SetVisibleCharacters(static_cast<int>(value));
                               },
                               static_cast<float>(length), static_cast<float>(length) / kCharactersPerSecond)
                         .SetEase(tween::Ease::Linear)
                         .SetTarget(this)
                         .OnComplete([self] {
                           if (self) self->OnTyped();
                         });
  if (background_) background_->SetLineNo(currentLineIndex_);
}

void DialoguePopup::OnTyped() {
  // Clearing the tween ends the typing state, so the next tap moves on instead of completing the
  // line again.
  activeTextTween_ = {};
  if (text) SetVisibleCharacters(text->CharacterCount());
  if (engine::Ref<ui::CanvasGroup> hint = tapToContinue)
    hintTween_ = tween::To([hint] { return hint ? hint->alpha() : 1.0f; },
                           [hint](float alpha) {
                             if (hint) hint->SetAlpha(alpha);
                           },
                           1, kHintFade)
                     .SetDelay(kHintDelay)
                     .SetTarget(this);
}

void DialoguePopup::SetVisibleCharacters(int count) {
  visibleCharacters_ = count;
  if (!text) return;
  const int total = text->CharacterCount();
  // Only the alpha changes while the full text stays set, so the layout does not shift during
  // typing. With a count of 3 out of 5, characters 0 to 2 are opaque and 3 and 4 are hidden.
  for (int i = 0; i < total; ++i) text->SetCharacterAlpha(i, i < count ? 1.0f : 0.0f);
}

void DialoguePopup::ReleaseActorVisual() {
  if (engine::GameObject* visual = actorVisual_.get()) SceneObjectPool::Instance().PoolSceneObject(visual);
  // Cleared so that a second call, from ShowLine or from disappearing, does not pool the same
  // portrait twice.
  actorVisual_ = nullptr;
}

void DialoguePopup::OnNextButtonClicked() {
  if (activeTextTween_) {
    activeTextTween_.Complete();
    return;
  }
  const DialogueSO* dialogue = Dialogue();
  // Adding to the index avoids subtracting from an unsigned size, which would wrap for an empty
  // dialogue. With three lines, index 1 still advances and index 2 finishes.
  if (dialogue && currentLineIndex_ + 1 < dialogue->lines.size()) {
    ++currentLineIndex_;
    SendStep("next");
    ShowLine();
    return;
  }
  SendStep("finish");
  Close();
}

void DialoguePopup::SendStep(const char* type) const {
  const DialogueSO* dialogue = Dialogue();
  if (AnalyticsHandlerService* analytics = LevelRecord::TryService(&GameServices::AnalyticsHandler))
    analytics->SendComicStripEvent(dialogue ? dialogue->name : std::string(), static_cast<int32_t>(currentLineIndex_),
                                   type);
}

void DialoguePopup::OnBeforeDisappear() {
  hintTween_.Kill();
  ReleaseActorVisual();
  // The background was instantiated for this popup alone, so it is destroyed, unlike the portrait,
  // which goes back to the pool.
  if (engine::GameObject* go = backgroundGo_.get()) engine::Current().Destroy(go);
  backgroundGo_ = nullptr;
  background_ = nullptr;
}
