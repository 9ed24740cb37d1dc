#pragma once

#include "ui/frames/UIPopup.h"

// Offers the radio station's advert; listening counts in the player's stats.
class RadioStationPopup final : public UIPopup<> {
  ENGINE_REFLECT(RadioStationPopup)
  void PlayAd();
};
