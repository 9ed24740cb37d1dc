#pragma once

#include <cstdint>

class Contexts;
struct BoardSaveData;

// The level session: restored from the world record or made new on entry.
namespace LevelSessionExtensions {

// The analytics service's session index; 0 without the service.
int32_t CurrentSessionIndex();
// Restores the record's session metrics (record may be null), putting in new
// ones when they belong to an earlier analytics session, or makes a new
// session; either way the duration restarts at 0. Metrics that do not read
// are left out with an error, as any field of the world record.
void InitializeLevelSession(Contexts& contexts, const BoardSaveData* record);
void InitializeLevelSession(Contexts& contexts, const BoardSaveData* record, int32_t sessionIndex);

}  // namespace LevelSessionExtensions
