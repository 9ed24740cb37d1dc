#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/map/chapters/DialoguePopupProperties.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldTable.h"
#include "platform/tween/Tween.h"
#include "ui/frames/UIPopup.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine
namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui

// Compiled once, in DialoguePopup.cpp.
extern template class UIFrame<DialoguePopupProperties>;
extern template class UIPopup<DialoguePopupProperties>;

// The animated scene behind a dialogue; it follows the line being read.
class DialogueBackground : public engine::Behaviour, public engine::Reflectable {
  ENGINE_REFLECT(DialogueBackground)
  virtual void SetLineNo(size_t /*lineIndex*/) {}
};

// A background that plays one clip a line: the i-th line plays clips[i].
class IntroDialogueBackground final : public DialogueBackground {
  ENGINE_REFLECT(IntroDialogueBackground)
  engine::Ref<engine::Animation> animation;
  std::vector<std::string> clips;

  void SetLineNo(size_t lineIndex) override;
};

// A comic-strip dialogue: one line at a time, the speaker's portrait on its
// side, the text typed out at 50 characters a second. A tap while it types
// shows the whole line; the next tap moves on, and after the last line closes.
class DialoguePopup final : public UIPopup<DialoguePopupProperties> {
  ENGINE_REFLECT(DialoguePopup)
  static constexpr float kCharactersPerSecond = 50;

  engine::Ref<engine::GameObject> backgroundContainer;
  engine::Ref<ui::Button> nextButton;
  engine::Ref<engine::GameObject> leftContainer;
  engine::Ref<engine::GameObject> rightContainer;
  engine::Ref<ui::Text> text;
  engine::Ref<ui::CanvasGroup> tapToContinue;

  void OnNextButtonClicked();

  size_t currentLineIndex() const { return currentLineIndex_; }
  bool IsTyping() const { return static_cast<bool>(activeTextTween_); }
  int visibleCharacters() const { return visibleCharacters_; }
  engine::GameObject* actorVisual() const { return actorVisual_.get(); }
  DialogueBackground* background() const { return background_.get(); }

 protected:
  void OnInitialized() override;
  void OnDestroy() override;
  void OnBeforeAppear() override;
  void OnBeforeDisappear() override;

 private:
  const DialogueSO* Dialogue() const;
  void ShowLine();
  void ReleaseActorVisual();
  void SetVisibleCharacters(int count);
  void OnTyped();
  void SendStep(const char* type) const;
  engine::Event<>::Listener NextListener() { return {this, &DialoguePopup::OnNextButtonClicked}; }

  size_t currentLineIndex_ = 0;
  int visibleCharacters_ = 0;
  engine::Ref<engine::GameObject> actorVisual_;
  tween::Tween activeTextTween_;
  tween::Tween hintTween_;
  engine::Ref<engine::GameObject> backgroundGo_;
  engine::Ref<DialogueBackground> background_;
};
