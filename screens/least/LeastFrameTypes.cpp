#include "screens/least/LeastFrameTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "screens/least/LeastPanel.h"
#include "screens/least/LeastPopup.h"

void RegisterLeastFrames(engine::TypeRegistry& registry) {
  registry.Register<LeastPanel<UIPanelProperties>>("LeastPanel<UIPanelProperties>");
  registry.Register<LeastPopup<UIPopupProperties>>("LeastPopup<UIPopupProperties>");
  RegisterLeastEventFrames(registry);
  RegisterLeastAccountFrames(registry);
}
