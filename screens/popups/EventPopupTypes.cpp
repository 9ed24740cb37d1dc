/*
 * Makes the event popups known to the type registry, each under a string equal to its class name.
 * The calls are independent of one another, so their order carries no dependency within this
 * function.
 */
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/FortuneWheelPopup.h"
#include "screens/popups/InGameEventPopups.h"
#include "screens/popups/RoadBoardPopups.h"
#include "screens/popups/SmallEventPopups.h"

// A new event popup needs a line here to be registered with this group. The string is separate
// from the C++ type, so renaming a class does not change the name it is registered under.
void RegisterEventPopupTypes(engine::TypeRegistry& registry) {
  registry.Register<BalloonPopup>("BalloonPopup");
  registry.Register<ButterflyEventPopup>("ButterflyEventPopup");
  registry.Register<CollectEventStartedPopup>("CollectEventStartedPopup");
  registry.Register<CollectEventUpgradePopup>("CollectEventUpgradePopup");
  registry.Register<CollectEventExchangePopup>("CollectEventExchangePopup");
  registry.Register<DailyInGameEventPopup>("DailyInGameEventPopup");
  registry.Register<DiamondMinePopup>("DiamondMinePopup");
  registry.Register<GoldenTVPopup>("GoldenTVPopup");
  registry.Register<MiniGamePopup>("MiniGamePopup");
  registry.Register<FortuneWheelPopup>("FortuneWheelPopup");
  // The slice and the view models are not popups themselves, but are registered by name in the
  // same way.
  registry.Register<FortuneWheelSlice>("FortuneWheelSlice");
  registry.Register<FortuneWheelSliceViewModel>("FortuneWheelSliceViewModel");
  registry.Register<InGameEventRewardViewModel>("InGameEventRewardViewModel");
  registry.Register<InGameEventsPopup>("InGameEventsPopup");
  registry.Register<InGameEventTeaserPopup>("InGameEventTeaserPopup");
  registry.Register<InGameEventInfoPopup>("InGameEventInfoPopup");
  registry.Register<InGameEventLevelUpPopup>("InGameEventLevelUpPopup");
  registry.Register<InGameEventEndPopup>("InGameEventEndPopup");
  registry.Register<RoadBoardEventPopup>("RoadBoardEventPopup");
  registry.Register<RoadBoardSkellyPopup>("RoadBoardSkellyPopup");
  registry.Register<RoadBoardQuitPopup>("RoadBoardQuitPopup");
}
