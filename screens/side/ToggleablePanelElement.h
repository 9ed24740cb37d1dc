#pragma once

#include "platform/engine/Object.h"
#include "ui/binding/AViewModel.h"

namespace engine {
class GameObject;
}

// One button of the HUD's side column: it decides by itself whether it shows
// and whether it carries a badge, and announces "IsVisible" and
// "HasNotification" when it recomputes them. The column activates it while
// the column is active.
class ToggleablePanelElement : public AViewModel {
  ENGINE_REFLECT(ToggleablePanelElement)
  // The badge; shown exactly while HasNotification is true.
  engine::Ref<engine::GameObject> notificationIcon;

  virtual bool IsVisible() const { return isVisible_; }
  virtual void SetIsVisible(bool value) { isVisible_ = value; }
  virtual bool HasNotification() const { return hasNotification_; }
  virtual void SetHasNotification(bool value) { hasNotification_ = value; }
  // The column became active: compute the state and start listening.
  virtual void Activated() {}
  // The column became inactive: stop listening.
  virtual void Deactivated() {}

 protected:
  // On the home island, or on no island at all (the map, a loading screen).
  static bool IsHome();
  // On the home island itself; the map and loading screens fail it.
  static bool IsStrictHome();
  // Makes the badge match the flag.
  void ShowBadge();
  // The badge, then "IsVisible" and "HasNotification", the order the column expects.
  void Publish();
  // Takes `visible`, shows the badge, and raises "IsVisible" only when it
  // changed (the column lays itself out again on each) but "HasNotification"
  // always.
  void PublishOnChange(bool visible);

  bool isVisible_ = false;
  bool hasNotification_ = false;
};
