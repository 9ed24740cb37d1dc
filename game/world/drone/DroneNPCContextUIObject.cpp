/*
 * Shows the drone's boost time in the tooltip and turns a press into a request. Activate only
 * flags the owning entity; DroneNPCSystem collects that flag, adds the boost and starts the
 * cooldown.
 */
#include "game/world/drone/DroneNPCContextUIObject.h"

#include "ecs/Contexts.h"
#include "game/world/drone/DroneExtensions.h"
#include "generated/ConfigContext.h"
#include "generated/GameEntity.h"
#include "generated/MetaContext.h"
#include "generated/core/common/common.ecs.h"
#include "generated/game/world/drone/drone.ecs.h"
#include "platform/ui/Text.h"

const engine::FieldTable<DroneNPCContextUIObject>& DroneNPCContextUIObject::Fields() {
  using T = DroneNPCContextUIObject;
  // Built once, on the first call. The base class's fields are inherited so that they stay bound
  // alongside this one's.
  static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                 .Inherit(WorldBuildingContextUIObject::Fields())
                                                 .Field("durationText", &T::durationText)
                                                 .Method("Activate", &T::Activate);
  return table;
}

void DroneNPCContextUIObject::OnShow() {
  WorldBuildingContextUIObject::OnShow();
  Contexts& contexts = Contexts::sharedInstance();
  // Without the text or the drone config, the label keeps whatever it showed before.
  if (ui::Text* text = durationText.get(); text != nullptr && contexts.config().hasDroneNPCConfig())
    text->SetText(DroneExtensions::FormatActiveTime(contexts.meta(), contexts.config().droneNPCConfig()));
}

// The move component marks a drone in flight, so it closes the tooltip even when the base class
// would show it.
bool DroneNPCContextUIObject::WantsTooltip(const GameEntity& owner) const {
  return WorldBuildingContextUIObject::WantsTooltip(owner) && !owner.hasMove();
}

void DroneNPCContextUIObject::Activate() {
  if (GameEntity* owner = gameEntity()) owner->isActivateDroneNPC(true);
}
