#pragma once

#include <cstddef>

#include "game/map/chapters/DialoguePopupProperties.h"
#include "ui/frames/UIPopup.h"

// Compiled once, in LeastDialoguePopup.cpp.
extern template class UIFrame<DialoguePopupProperties>;
extern template class UIPopup<DialoguePopupProperties>;

// Stands in for the dialogue popup: the least frame's box shows the
// dialogue's lines one at a time, the speaker as its title; its button
// moves on, and after the last line closes the popup.
class LeastDialoguePopup final : public UIPopup<DialoguePopupProperties> {
  ENGINE_REFLECT(LeastDialoguePopup)
  void Next();
  size_t lineIndex() const { return line_; }

 protected:
  void OnInitialized() override;
  void OnPropertiesSet() override;

 private:
  void ShowLine();
  size_t line_ = 0;
};
