#pragma once

#include "ui/frames/UIPopup.h"

// Pauses a level; its switches turn music and sound effects on and off.
class LevelPausePopup final : public UIPopup<> {
  ENGINE_REFLECT(LevelPausePopup)
  bool IsMusicEnabled = false;
  bool IsSoundEnabled = false;

  void ToggleMusic();
  void ToggleSounds();

 protected:
  void OnBeforeAppear() override;
};
