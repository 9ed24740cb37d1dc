/*
 * Registers the console's own commands together with their help texts. The builder calls chain, so
 * a description or parameter text belongs to the command that starts its statement.
 */
#include "app/console/ConsoleCommandTable.h"
#include "devtools/console/VelkConsole.h"

void ConsoleCommandTable::RegisterConsoleBuiltins(VelkConsoleBuilder& builder) {
  builder.VelkConsoleCommand("help", &VelkConsole::Help, {"cmd"})
      .VelkConsoleDescription("Command to provide more information about other commands.")
      .VelkConsoleParameter("cmd", "Command ID");
  // Attached by command and parameter name, so both strings must match the `help` registration
  // above.
  builder.VelkConsoleParameterAutoComplete("help", "cmd", &VelkConsole::CommandAutoComplete);
  builder.VelkConsoleCommand("cmdlist", &VelkConsole::CmdList).VelkConsoleDescription("Shows all commands");
  builder.VelkConsoleCommand("clear_history", &VelkConsole::ClearCommandHistory)
      .VelkConsoleDescription("Clears user's command history.");
  builder.VelkConsoleCommand("print", &VelkConsole::Print, {"text"})
      .VelkConsoleDescription("Prints log with engine::Log::Info");
}
