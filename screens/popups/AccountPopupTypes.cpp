#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/FirebaseSettingsBurgerOverlay.h"
#include "screens/popups/SettingsPopup.h"

void RegisterAccountPopupTypes(engine::TypeRegistry& registry) {
  registry.Register<SettingsPopup>("SettingsPopup");
  registry.Register<FirebaseSettingsBurgerOverlay>("FirebaseSettingsBurgerOverlay");
}
