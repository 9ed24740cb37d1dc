#include "screens/side/ToggleablePanelElement.h"

#include "ecs/Contexts.h"
#include "game/world/level/LevelConstants.h"
#include "generated/GameContext.h"
#include "generated/game/world/level/level.ecs.h"

const engine::FieldTable<ToggleablePanelElement>& ToggleablePanelElement::Fields() {
  using T = ToggleablePanelElement;
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(AViewModel::Fields())
                                                 .Property("IsVisible", &T::IsVisible)
                                                 .Property("HasNotification", &T::HasNotification);
  return table;
}

bool ToggleablePanelElement::IsHome() {
  const GameContext& game = Contexts::sharedInstance().game();
  return !game.hasWorld() || game.world().id == LevelConstants::kMainWorld;
}
