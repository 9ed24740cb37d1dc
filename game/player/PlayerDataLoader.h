#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/DateTime.h"
#include "framework/utils/JsonFwd.h"

class ConfigEntity;
class Contexts;
class MetaEntity;
class SaveService;
struct MetaSaveData;
namespace entities {
class Entity;
}

// Builds the player's meta and quest entities at start-up: from the saved
// meta record after its migrations, or a new player's defaults, then the
// triggers and default items the configuration asks for, then the catch-up
// of the time spent away.
class PlayerDataLoader {
 public:
  using FlowCompleted = std::function<bool(const std::string& flowId)>;

  PlayerDataLoader(Contexts& contexts, SaveService& save, FlowCompleted isFlowCompleted);

  // The whole load; true for an existing player. A field of the record that
  // does not read is left out alone, with an error naming it, and the
  // stored text is kept aside before anything writes the record. A record
  // that is no object, has no readable version or fails its migration is
  // set aside by the save service, what it had built is destroyed, and the
  // player starts new. Amounts and levels out of range are clamped.
  bool Load();

  // The existing player's steps, from a record that exists; throws when it
  // does not read.
  void LoadExistingPlayer(MetaSaveData& record);
  void CreateNewPlayer();

  // With the record (or without, for a new player): restored currencies
  // with a configuration are initialised and others destroyed, then every
  // configured currency the player lacks starts at its initial amount.
  void InitializeCurrencies(const MetaSaveData* record);
  // `config` is looked up by the entity's unique id when not given.
  void InitializeCurrency(MetaEntity& currency, const ConfigEntity* config = nullptr);
  void InitializeBoosters(const MetaSaveData* record);
  // The saved producers whose configuration still exists, then one fresh
  // producer per configuration the player lacks, then the saved booster
  // NPC. Built for production; no load runs it, so production stays dormant.
  void InitializeProducers(const MetaSaveData* record);
  // Each runs a configuration script; one that throws or makes no meta
  // entity is logged with the configuration's id and skipped.
  void InitializeInGameEventTriggers();
  void InitializeFundTriggers();
  void InitializeSkins();

  // How long start-up waits (in game time) before going on, when the load
  // ended `secondsSinceLaunch` after the application started: a start this
  // quick would cut the splash short.
  static std::optional<float> SuccessDelay(double secondsSinceLaunch);

 private:
  // The entities of one field of the meta record, by its entry in the save table.
  std::vector<entities::Entity*> Restore(std::string_view field, const Json& value);
  std::vector<MetaEntity*> RestoreMeta(std::string_view field, const Json& value);
  void LeaveOut(std::string_view field, const std::string& reason);
  void RestoreItems(const Json& items);
  void RestorePresets(const Json& presets);
  void RestoreTasks(const MetaSaveData& record);
  void RestoreFunds(const Json& funds);
  void CreateDefaultPresets();
  void RestartAirdrop();
  void AddDungeonTicket();
  DateTime UtcNow() const;

  Contexts& contexts;
  SaveService& save;
  FlowCompleted isFlowCompleted;
  std::vector<std::string> unreadFields;  // fields left out of this load
};
