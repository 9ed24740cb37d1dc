#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"
#include "screens/popups/RecoverPopup.h"
#include "screens/popups/RecoverResultPopup.h"
#include "screens/popups/SelectSavePopup.h"

void RegisterAccountPopupTypes(engine::TypeRegistry& registry) {
  registry.Register<SelectSavePopup>("SelectSavePopup");
  registry.Register<RecoverPopup>("RecoverPopup");
  registry.Register<RecoverResultPopup>("RecoverResultPopup");
}
