#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/widgets/DraggableChatButton.h"
#include "screens/widgets/GoldenTVTooltip.h"
#include "screens/widgets/PointerListener.h"

void RegisterWidgetTypes(engine::TypeRegistry& registry) {
  registry.Register<GoldenTVTooltip>("GoldenTVTooltip");
  registry.Register<DraggableChatButton>("DraggableChatButton");
  registry.Register<PointerListener>("PointerListener");
}
