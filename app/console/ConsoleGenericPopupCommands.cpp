/*
 * Registers the command that shows a generic popup, with its title, text and button text as
 * arguments.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsoleBuilder.h"
#include "screens/popups/GenericPopup.h"

void ConsoleCommandTable::RegisterGenericPopup(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("show_generic_popup_command", &GenericPopup::ShowGenericPopupCommand,
                             {"title", "text", "buttonText"});
}
