/*
 * Fans one registration call out to the registrars of the separate screen groups, handing each the
 * same registry; a new group must be added to this list.
 */
#include "screens/ScreenTypes.h"

void RegisterScreenTypes(engine::TypeRegistry& registry) {
  RegisterHudTypes(registry);
  RegisterMetaTypes(registry);
  RegisterPanelTypes(registry);
  RegisterWidgetTypes(registry);
  RegisterPopupTypes(registry);
  RegisterIslandPopupTypes(registry);
  RegisterLevelPopupTypes(registry);
  RegisterEventPopupTypes(registry);
  RegisterItemScreenTypes(registry);
  RegisterOrderTypes(registry);
  RegisterSideTypes(registry);
  RegisterShopTypes(registry);
  RegisterAccountPopupTypes(registry);
}
