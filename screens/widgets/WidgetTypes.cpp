/*
 * Registers six types with the engine's type registry, each under a string equal to its class
 * name. Two of them, GdprMenu and AdSimulator, come from service headers rather than from the
 * widgets folder.
 */
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/widgets/DraggableChatButton.h"
#include "screens/widgets/GoldenTVTooltip.h"
#include "screens/widgets/InterstitialTooltip.h"
#include "screens/widgets/PointerListener.h"
#include "services/ads/mediation/AdSimulator.h"
#include "services/engagement/privacy/GdprMenu.h"

void RegisterWidgetTypes(engine::TypeRegistry& registry) {
  registry.Register<GoldenTVTooltip>("GoldenTVTooltip");
  registry.Register<DraggableChatButton>("DraggableChatButton");
  registry.Register<PointerListener>("PointerListener");
  registry.Register<InterstitialTooltip>("InterstitialTooltip");
  registry.Register<GdprMenu>("GdprMenu");
  registry.Register<AdSimulator>("AdSimulator");
}
