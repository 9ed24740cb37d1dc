#pragma once

struct BoardSaveData;
struct MetaSaveData;

// Upgrades records written by older builds before entities are built from
// them, step by step from the record's appVersion. No step exists yet: each
// only checks the record's version, so a record whose version does not read
// is refused before anything is built from it.
namespace MigrateExtensions {

// Throws std::invalid_argument when the record's or the application's
// version is not a version.
void MigratePlayer(MetaSaveData& record);
void MigrateBoard(BoardSaveData& record);

}  // namespace MigrateExtensions
