#pragma once

#include <string>

#include "ui/frames/UIPopup.h"
#include "ui/popups/UIPopupProperties.h"

// The popups that close a level or lead into one; their templates carry
// their ids and their looks.

class LevelEndPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(LevelEndPopupProperties)
  bool isWin = false;
};

class PreLevelPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(PreLevelPopupProperties)
  std::string overrideLevelId;
};

// The level is done: the music pauses for the celebration.
class LevelCompletePopup final : public UIPopup<> {
  ENGINE_REFLECT(LevelCompletePopup)

 protected:
  void OnBeforeAppear() override;
};

// Compiled once, in LevelPopups.cpp.
extern template class UIFrame<LevelEndPopupProperties>;
extern template class UIPopup<LevelEndPopupProperties>;

// Win or loss; the template shows `Title`, which stays as the template set it.
class LevelEndPopup final : public UIPopup<LevelEndPopupProperties> {
  ENGINE_REFLECT(LevelEndPopup)
  std::string Title;
  void GoBack() { Close(); }
};

// Back to the chapter after a lost level, unless a change of state is
// already under way.
class LevelFailedPopup final : public UIPopup<> {
  ENGINE_REFLECT(LevelFailedPopup)
  void GoBack();
};

// Compiled once, in LevelPopups.cpp.
extern template class UIFrame<PreLevelPopupProperties>;
extern template class UIPopup<PreLevelPopupProperties>;

class PreLevelPopup final : public UIPopup<PreLevelPopupProperties> {
  ENGINE_REFLECT(PreLevelPopup)
  void LoadLevel() { Close(); }
};
