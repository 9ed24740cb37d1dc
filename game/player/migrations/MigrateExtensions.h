#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/utils/DateTime.h"
#include "game/player/migrations/MigrationServices.h"

struct BoardSaveData;
class MetaContext;
struct MetaSaveData;
class Version;

// Upgrades records written by older builds before entities are built from
// them, step by step from the record's appVersion: every step newer than the
// record runs, in order.
namespace MigrateExtensions {

// Feature id to the item that comes with it.
extern const std::map<std::string, std::string> FeatureItems;
// Feature id to the tutorial flow that introduces it.
extern const std::map<std::string, std::string> Tutorials;
// Old checkpoint flow to its new id.
extern const std::map<std::string, std::string> TutorialCheckpointConversionFlow;
// Old checkpoint step to its new id; none clears the checkpoint.
extern const std::map<std::string, std::optional<std::string>> TutorialCheckpointConversionStep;
// Player level and the totem it grants, in order.
extern const std::vector<std::pair<int, std::string>> Totems;

// The tutorial flows the player's progress shows done: those of the
// features unlocked, as the 0.93.0 step counts them.
std::vector<std::string> TutorialFlowsOfUnlockedFeatures(const MetaContext& meta);

// Throws std::invalid_argument when the record's or the application's
// version is not a version; an error a step passes on ends the migration.
void MigratePlayer(MetaSaveData& record);
void MigrateBoard(BoardSaveData& record);
// Empties the board's plants, orders, collectables and products.
void MigrateBoardData(BoardSaveData& record);

// The board steps; the record changes in memory only.
void MigrateTo0_46_0(BoardSaveData& record, DateTime utcNow);
void MigrateTo0_84_0(BoardSaveData& record);
void MigrateTo0_84_1(BoardSaveData& record);

// The accumulated xp below the player's level: the sum of the configured
// level requirements before it.
int32_t AccumulatedXp(int32_t playerLevel);

// One run of the player-data steps over a record, with the services they
// call. Gifts wait until every step has passed, so a record refused half
// way hands out nothing.
class PlayerMigration {
 public:
  explicit PlayerMigration(MigrationServices services) : services(services) {}

  // The versions of the steps that ran, in order.
  std::vector<std::string> Migrate(MetaSaveData& record);

  void MigrateTo0_11_0(const std::string& oldVersion, const std::string& newVersion, MetaSaveData& record);
  void MigrateTo0_12_0(MetaSaveData& record);
  void MigrateTo0_31_0(MetaSaveData& record);
  void MigrateTo0_31_1(MetaSaveData& record);
  void MigrateTo0_41_0(MetaSaveData& record);
  void MigrateTo0_42_0(MetaSaveData& record) { (void)record; }
  void MigrateTo0_43_0(MetaSaveData& record);
  void MigrateTo0_47_0(MetaSaveData& record);
  void MigrateTo0_86_0(MetaSaveData& record);
  void MigrateTo0_89_0(MetaSaveData& record);
  void MigrateTo0_91_0(MetaSaveData& record);
  void MigrateTo0_93_0(MetaSaveData& record);
  void MigrateTo0_95_0(MetaSaveData& record);
  void MigrateTo0_100_1(MetaSaveData& record);
  void MigrateTo0_101_0(MetaSaveData& record);
  void MigrateTo0_103_0(MetaSaveData& record);
  void MigrateTo0_104_0(MetaSaveData& record);

  // Queues the gifts of the steps that ran; Migrate calls it at its end.
  void HandOutGifts();

 private:
  void Report(const std::exception& error, const std::string& what);

  MigrationServices services;
  std::vector<std::function<void()>> gifts;
};

}  // namespace MigrateExtensions
