#include "game/events/collect_event/CollectEventPopupProperties.h"
#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastFrameTypes.h"
#include "screens/least/LeastPopup.h"
#include "screens/popups/BalloonPopupProperties.h"
#include "screens/popups/MiniGamePopupProperties.h"
#include "screens/popups/PlinkoUndoPopupProperties.h"

void RegisterLeastEventFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPopup<BalloonPopupProperties>>("LeastPopup<BalloonPopupProperties>");
  registry.Register<LeastPopup<CollectEventExchangePopupProperties>>("LeastPopup<CollectEventExchangePopupProperties>");
  registry.Register<LeastPopup<CollectEventStartedPopupProperties>>("LeastPopup<CollectEventStartedPopupProperties>");
  registry.Register<LeastPopup<CollectEventUpgradePopupProperties>>("LeastPopup<CollectEventUpgradePopupProperties>");
  registry.Register<LeastPopup<MiniGamePopupProperties>>("LeastPopup<MiniGamePopupProperties>");
  registry.Register<LeastPopup<PlinkoUndoPopupProperties>>("LeastPopup<PlinkoUndoPopupProperties>");
}
