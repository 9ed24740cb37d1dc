#include "game/events/balloon/BalloonPopupProperties.h"
#include "game/events/collect_event/CollectEventPopupProperties.h"
#include "game/events/in_game_events/InGameEventEndPopupProperties.h"
#include "game/events/in_game_events/InGameEventLevelUpPopupProperties.h"
#include "game/events/in_game_events/InGameEventTeaserPopupProperties.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "screens/popups/InGameEventInfoPopupProperties.h"
#include "screens/popups/MiniGamePopupProperties.h"
#include "screens/popups/PlinkoUndoPopupProperties.h"

void RegisterLeastEventFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<BalloonPopupProperties>>("LeastPopup<BalloonPopupProperties>");
  registry.Register<LeastPopup<CollectEventExchangePopupProperties>>("LeastPopup<CollectEventExchangePopupProperties>");
  registry.Register<LeastPopup<CollectEventStartedPopupProperties>>("LeastPopup<CollectEventStartedPopupProperties>");
  registry.Register<LeastPopup<CollectEventUpgradePopupProperties>>("LeastPopup<CollectEventUpgradePopupProperties>");
  registry.Register<LeastPopup<InGameEventEndPopupProperties>>("LeastPopup<InGameEventEndPopupProperties>");
  registry.Register<LeastPopup<InGameEventInfoPopupProperties>>("LeastPopup<InGameEventInfoPopupProperties>");
  registry.Register<LeastPopup<InGameEventLevelUpPopupProperties>>("LeastPopup<InGameEventLevelUpPopupProperties>");
  registry.Register<LeastPopup<InGameEventTeaserPopupProperties>>("LeastPopup<InGameEventTeaserPopupProperties>");
  registry.Register<LeastPopup<MiniGamePopupProperties>>("LeastPopup<MiniGamePopupProperties>");
  registry.Register<LeastPopup<PlinkoUndoPopupProperties>>("LeastPopup<PlinkoUndoPopupProperties>");
}
