#pragma once

class ScriptFunctionRegistry;

// Every script function the game's configuration can call, registered by
// name in a fixed order. Start-up runs it once, before any configuration
// loads; it runs again on every game reload and then changes nothing.
class ScriptFunctionTable {
 public:
  // Into the process-wide registry of VelkScript.
  static void RegisterAll();
  static void RegisterAll(ScriptFunctionRegistry& registry);
};
