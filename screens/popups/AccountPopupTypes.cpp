#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/FirebaseSettingsBurgerOverlay.h"

void RegisterAccountPopupTypes(engine::TypeRegistry& registry) {
  registry.Register<FirebaseSettingsBurgerOverlay>("FirebaseSettingsBurgerOverlay");
}
