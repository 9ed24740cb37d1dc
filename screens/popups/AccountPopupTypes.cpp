#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/CloudSavePopup.h"
#include "screens/popups/FirebaseRecoverPopup.h"
#include "screens/popups/FirebaseSettingsBurgerOverlay.h"

void RegisterAccountPopupTypes(engine::TypeRegistry& registry) {
  registry.Register<FirebaseSettingsBurgerOverlay>("FirebaseSettingsBurgerOverlay");
  registry.Register<CloudSavePopup>("CloudSavePopup");
  registry.Register<FirebaseRecoverPopup>("FirebaseRecoverPopup");
}
