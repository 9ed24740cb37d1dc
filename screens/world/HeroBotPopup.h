#pragma once

#include "ui/frames/UIPopup.h"

// The hero bot's popup: its look, time and start button are bound to the
// HeroBotViewModel on the popup's content.
class HeroBotPopup final : public UIPopup<UIPopupProperties> {
  ENGINE_REFLECT(HeroBotPopup)
};
