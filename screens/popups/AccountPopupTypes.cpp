/*
 * Adds the login, settings, cloud save and recovery popups to the type registry, each under its
 * class name.
 */
#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/CloudSavePopup.h"
#include "screens/popups/EmailLinkPopup.h"
#include "screens/popups/EmailLoginPopup.h"
#include "screens/popups/FirebaseRecoverPopup.h"
#include "screens/popups/FirebaseSettingsBurgerOverlay.h"
#include "screens/popups/LoginPopup.h"
#include "screens/popups/RecoverPopup.h"
#include "screens/popups/RecoverResultPopup.h"
#include "screens/popups/SelectSavePopup.h"
#include "screens/popups/SettingsPopup.h"

// Kept as a function of its own beside the panel registration, with the registry passed in. A
// popup missing from this list is not registered by this function, and a misspelled name is not
// caught by the compiler, since the string is plain text.
void RegisterAccountPopupTypes(engine::TypeRegistry& registry) {
  registry.Register<LoginPopup>("LoginPopup");
  registry.Register<EmailLinkPopup>("EmailLinkPopup");
  registry.Register<EmailLoginPopup>("EmailLoginPopup");
  registry.Register<SettingsPopup>("SettingsPopup");
  registry.Register<FirebaseSettingsBurgerOverlay>("FirebaseSettingsBurgerOverlay");
  registry.Register<CloudSavePopup>("CloudSavePopup");
  registry.Register<FirebaseRecoverPopup>("FirebaseRecoverPopup");
  registry.Register<SelectSavePopup>("SelectSavePopup");
  registry.Register<RecoverPopup>("RecoverPopup");
  registry.Register<RecoverResultPopup>("RecoverResultPopup");
}
