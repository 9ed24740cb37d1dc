#pragma once

#include "game/player/migrations/InGameMessagePopupProperties.h"
#include "ui/frames/UIPopup.h"

// Compiled once, in InGameMessagePopup.cpp.
extern template class UIFrame<InGameMessagePopupProperties>;
extern template class UIPopup<InGameMessagePopupProperties>;

// A message from the game, such as a gift after an update; its rewards fly
// from the popup to the HUD when claimed.
class InGameMessagePopup final : public UIPopup<InGameMessagePopupProperties> {
  ENGINE_REFLECT(InGameMessagePopup)
  void Claim();
};
