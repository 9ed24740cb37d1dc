/*
 * Logs a record's version and checks that it and the application's version parse, leaving the
 * record unchanged.
 */
#include "save/migrations/MigrateExtensions.h"

#include <string>

#include "framework/utils/Dbg.h"
#include "platform/engine/Engine.h"
#include "save/GameSaveData.h"
#include "save/migrations/Version.h"

namespace MigrateExtensions {

namespace {

void CheckVersion(const GameSaveData& record) {
  Dbg::Log("Migration check loaded version is" + record.appVersion, "00BFFF");
  // The parsed values are dropped; the calls matter only for the exception they throw.
  Version::Parse(record.appVersion);
  Version::Parse(engine::Engine::Current().application().version);
}

}  // namespace

void MigratePlayer(MetaSaveData& record) { CheckVersion(record); }

void MigrateBoard(BoardSaveData& record) { CheckVersion(record); }

}  // namespace MigrateExtensions
