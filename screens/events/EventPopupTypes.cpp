/*
 * Adds the event screens' types to a type registry under string names. Each name repeats its class
 * name exactly, which lets a type be referred to by its string. Control runs straight down one
 * function that keeps no state of its own and returns nothing. Popups stand beside the slice, view
 * models and reward controllers that belong to the same events.
 */
#include "game/events/treasure_mine/TreasureMineRewardController.h"
#include "game/events/treasure_mine/TreasureMineViewModels.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/events/DarkestDungeonGamblerPopups.h"
#include "screens/events/DarkestDungeonPopups.h"
#include "screens/events/FortuneWheelPopup.h"
#include "screens/events/InGameEventPopups.h"
#include "screens/events/PlinkoPopups.h"
#include "screens/events/RoadBoardPopups.h"
#include "screens/events/SmallEventPopups.h"
#include "screens/events/TreasureMinePopup.h"
#include "screens/events/TreasureMineSmallPopups.h"

// The compiler does not check the strings against the types, so renaming a class leaves its
// literal behind. A changed string is a changed key for whatever looks the type up by name.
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
  // Not a popup: the wheel's list creates its elements as this type, and each slice holds the view
  // model registered next.
  registry.Register<FortuneWheelSlice>("FortuneWheelSlice");
  registry.Register<FortuneWheelSliceViewModel>("FortuneWheelSliceViewModel");
  registry.Register<InGameEventRewardViewModel>("InGameEventRewardViewModel");
  registry.Register<InGameEventsPopup>("InGameEventsPopup");
  registry.Register<InGameEventTeaserPopup>("InGameEventTeaserPopup");
  registry.Register<InGameEventInfoPopup>("InGameEventInfoPopup");
  registry.Register<InGameEventLevelUpPopup>("InGameEventLevelUpPopup");
  registry.Register<InGameEventEndPopup>("InGameEventEndPopup");
  registry.Register<TreasureMinePopup>("TreasureMinePopup");
  // This controller and the two view models after it are not popups either; their headers come
  // from the game folder, not from the screens.
  registry.Register<TreasureMineRewardController>("TreasureMineRewardController");
  registry.Register<TreasureMineFloorViewModel>("TreasureMineFloorViewModel");
  registry.Register<TreasureMineChestViewModel>("TreasureMineChestViewModel");
  registry.Register<TreasureMineEnterPopup>("TreasureMineEnterPopup");
  registry.Register<TreasureMineQuitPopup>("TreasureMineQuitPopup");
  registry.Register<TreasureMineRewardsPopup>("TreasureMineRewardsPopup");
  registry.Register<TreasureMineTokenPopup>("TreasureMineTokenPopup");
  registry.Register<RoadBoardEventPopup>("RoadBoardEventPopup");
  registry.Register<RoadBoardSkellyPopup>("RoadBoardSkellyPopup");
  registry.Register<RoadBoardQuitPopup>("RoadBoardQuitPopup");
  registry.Register<DarkestDungeonEventPopup>("DarkestDungeonEventPopup");
  registry.Register<DarkestDungeonTorchPopup>("DarkestDungeonTorchPopup");
  registry.Register<DarkestDungeonQuitPopup>("DarkestDungeonQuitPopup");
  // The class adds no members of its own, yet it is a separate type and needs its own entry to
  // have a name here.
  registry.Register<DarkestDungeonRoomInfoPopup>("DarkestDungeonRoomInfoPopup");
  registry.Register<DarkestDungeonGamblerPopup>("DarkestDungeonGamblerPopup");
  registry.Register<DarkestDungeonGamblerRewardController>("DarkestDungeonGamblerRewardController");
  registry.Register<DarkestDungeonTraderPopup>("DarkestDungeonTraderPopup");
  registry.Register<PlinkoEventPopup>("PlinkoEventPopup");
  registry.Register<PlinkoOutOfBallsPopup>("PlinkoOutOfBallsPopup");
  registry.Register<PlinkoUndoPopup>("PlinkoUndoPopup");
  registry.Register<PlinkoCompletedPopup>("PlinkoCompletedPopup");
}
