#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/FortuneWheelPopup.h"
#include "screens/popups/InGameEventPopups.h"

void RegisterEventPopupTypes(engine::TypeRegistry& registry) {
  registry.Register<FortuneWheelPopup>("FortuneWheelPopup");
  registry.Register<FortuneWheelSlice>("FortuneWheelSlice");
  registry.Register<FortuneWheelSliceViewModel>("FortuneWheelSliceViewModel");
  registry.Register<InGameEventRewardViewModel>("InGameEventRewardViewModel");
  registry.Register<InGameEventsPopup>("InGameEventsPopup");
  registry.Register<InGameEventTeaserPopup>("InGameEventTeaserPopup");
  registry.Register<InGameEventInfoPopup>("InGameEventInfoPopup");
  registry.Register<InGameEventLevelUpPopup>("InGameEventLevelUpPopup");
  registry.Register<InGameEventEndPopup>("InGameEventEndPopup");
}
