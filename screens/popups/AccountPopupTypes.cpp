#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/CloudSavePopup.h"
#include "screens/popups/EmailLinkPopup.h"
#include "screens/popups/EmailLoginPopup.h"
#include "screens/popups/FirebaseRecoverPopup.h"
#include "screens/popups/FirebaseSettingsBurgerOverlay.h"
#include "screens/popups/LoginPopup.h"

void RegisterAccountPopupTypes(engine::TypeRegistry& registry) {
  registry.Register<LoginPopup>("LoginPopup");
  registry.Register<EmailLinkPopup>("EmailLinkPopup");
  registry.Register<EmailLoginPopup>("EmailLoginPopup");
  registry.Register<FirebaseSettingsBurgerOverlay>("FirebaseSettingsBurgerOverlay");
  registry.Register<CloudSavePopup>("CloudSavePopup");
  registry.Register<FirebaseRecoverPopup>("FirebaseRecoverPopup");
}
