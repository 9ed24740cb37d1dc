#include "platform/engine/TypeRegistry.h"
#include "screens/ScreenTypes.h"

void RegisterAccountPopupTypes(engine::TypeRegistry& registry) {
  (void)registry;
}
