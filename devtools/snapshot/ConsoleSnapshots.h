#pragma once

// What a developer build's console start-up gives the snapshot tool: the
// tool set up, and its sources and writer. The shipped game calls nothing of
// it.
void RegisterConsoleSnapshots();
