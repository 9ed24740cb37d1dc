/*
 * Ties the component names used by the console's templates to their C++ classes, then installs the
 * console's hooks. One call with the registry does both, and the order inside it matters.
 */
#include "devtools/console/ConsoleTypes.h"

#include "devtools/console/AutoCompleteLayoutView.h"
#include "devtools/console/QuickAccessMenuView.h"
#include "devtools/console/UIListController.h"
#include "devtools/console/VelkConsoleTrigger.h"
#include "devtools/console/VelkConsoleView.h"
#include "devtools/profiletool/GenericPopup.h"
#include "platform/engine/TypeRegistry.h"

void RegisterConsoleTypes(engine::TypeRegistry& registry) {
  registry.Register<VelkConsoleTrigger>("VelkConsoleTrigger");
  registry.Register<VelkConsoleView>("VelkConsoleView");
  registry.Register<AutoCompleteLayoutView>("AutoCompleteLayoutView");
  registry.Register<AutoCompleteElement>("AutoCompleteElement");
  registry.Register<QuickAccessMenuView>("QuickAccessMenuView");
  registry.Register<QuickAccessCategoryView>("QuickAccessCategoryView");
  registry.Register<QuickAccessMethodView>("QuickAccessMethodView");
  registry.Register<velk::UIListController>("UIListController");
  // The profile tool's popup, under names of its own beside the game's GenericPopup.
  registry.Register<velk::profiletool::GenericPopup>("ProfileToolGenericPopup");
  registry.Register<velk::profiletool::GenericButton>("ProfileToolGenericButton");
  // Comes last, since the hooks build the trigger and the screen from the types registered above.
  VelkConsoleView::InstallHooks();
}
