#pragma once

#include "ui/binding/AViewModel.h"

// One button of the HUD's side column: it decides by itself whether it shows
// and whether it carries a badge, and announces "IsVisible" and
// "HasNotification" when it recomputes them. The column activates it while
// the column is active.
class ToggleablePanelElement : public AViewModel {
  ENGINE_REFLECT(ToggleablePanelElement)
  virtual bool IsVisible() const = 0;
  virtual void SetIsVisible(bool value) = 0;
  virtual bool HasNotification() const = 0;
  virtual void SetHasNotification(bool value) = 0;
  // The column became active: compute the state and start listening.
  virtual void Activated() {}
  // The column became inactive: stop listening.
  virtual void Deactivated() {}

 protected:
  // On the home island, or on no island at all (the map, a loading screen).
  static bool IsHome();
};
