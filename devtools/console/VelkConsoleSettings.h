#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/settings/VelkSettingsObject.h"

enum class TriggerPosition : int32_t { None = 0, TopLeft = 1, TopRight = 2, BottomRight = 3, BottomLeft = 4 };

// A quick-access entry that runs a whole line, and optionally a command name
// under which the same line can be typed.
struct CommandAlias {
  std::string name;
  std::string command;
  std::string aliasCommand;
  std::string category = "Default";
};

// The console's settings, from "VelkConsoleSettings"; the defaults when the
// game ships none.
class VelkConsoleSettings final : public VelkSettingsObject {
 public:
  static constexpr const char* path = "VelkConsoleSettings";

  static std::unique_ptr<VelkConsoleSettings> Load() { return LoadSettingsAsset<VelkConsoleSettings>(path); }
  // Loaded once; a fresh default object when the resource is missing.
  static VelkConsoleSettings& Instance();
  static void ResetInstance();

  std::string VisibleName() const override { return "Console"; }

  TriggerPosition Position() const { return triggerPosition; }
  const std::string& ToggleKey() const { return toggleKey; }
  int32_t EngineLogTypes() const { return engineLogTypes; }
  const std::vector<CommandAlias>& CommandAliases() const { return commandAliases; }

  TriggerPosition triggerPosition = TriggerPosition::TopRight;  // "trigger_position": a name or a number
  std::string toggleKey = "Tab";                                // "toggle_key"
  // "engine_log_types": the engine's messages the console mirrors, as bits
  // (errors 1, warnings 2, information 4)
  int32_t engineLogTypes = 1;
  // "command_aliases": objects of "name", "command", "alias_command", "category"
  std::vector<CommandAlias> commandAliases;

 protected:
  void ReadFields(const Json& object) override;
};
