/*
 * Holds what the column's buttons share: the tests for the home island and the ways to announce a
 * new state. A subclass works out its visibility and sets hasNotification_, then calls
 * PublishOnChange, or sets both flags and calls Publish. The badge object is updated before either
 * event goes out.
 */
#include "screens/side/ToggleablePanelElement.h"

#include "ecs/Contexts.h"
#include "game/world/level/LevelConstants.h"
#include "generated/GameContext.h"
#include "generated/game/world/level/level.ecs.h"
#include "platform/engine/GameObject.h"

const engine::FieldTable<ToggleablePanelElement>& ToggleablePanelElement::Fields() {
  using T = ToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(AViewModel::Fields())
                                                 .Field("notificationIcon", &T::notificationIcon)
                                                 .Property("IsVisible", &T::IsVisible)
                                                 .Property("HasNotification", &T::HasNotification);
  return table;
}

// With no world entity this answers true, while IsStrictHome answers false; with a world, both
// compare its id and agree.
bool ToggleablePanelElement::IsHome() {
  const GameContext& game = Contexts::sharedInstance().game();
  return !game.hasWorld() || game.world().id == LevelConstants::kMainWorld;
}

bool ToggleablePanelElement::IsStrictHome() {
  const GameContext& game = Contexts::sharedInstance().game();
  return game.hasWorld() && game.world().id == LevelConstants::kMainWorld;
}

void ToggleablePanelElement::ShowBadge() {
  if (notificationIcon) notificationIcon->SetActive(hasNotification_);
}

void ToggleablePanelElement::Publish() {
  ShowBadge();
  OnPropertyChanged("IsVisible");
  OnPropertyChanged("HasNotification");
}

void ToggleablePanelElement::PublishOnChange(bool visible) {
  // Compared before isVisible_ is overwritten, and stored before the event, because listeners read
  // the new value back through IsVisible(). Passing true twice in a row raises "IsVisible" at most
  // the first time.
  const bool changed = visible != isVisible_;
  isVisible_ = visible;
  ShowBadge();
  if (changed) OnPropertyChanged("IsVisible");
  OnPropertyChanged("HasNotification");
}
