#pragma once

// Sets the developer console up for a developer's run (`--console`): every
// command of the table, the history, and the trigger that opens the screen.
// The shipped start-up never calls it. A set-up that fails is logged, and
// the game goes on without the console's commands.
void StartDeveloperConsole();
