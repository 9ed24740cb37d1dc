#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EngineExtension.h"
#include "platform/engine/FieldTable.h"

// A tile's place on the board asset: its index, the tile after it, its
// reward pool and its kind. The board reads the markers on every entry.
class RoadBoardTile final : public engine::Behaviour, public engine::Reflectable, public engine::IUnseen {
  ENGINE_REFLECT(RoadBoardTile)
  int32_t index = 0;
  // -1 for index + 1; the last tile's override closes the loop.
  int32_t overrideNextIndex = -1;
  std::string rewardPool;
  bool isSkelly = false;
  bool isStart = false;

  int32_t NextIndex() const { return overrideNextIndex != -1 ? overrideNextIndex : index + 1; }

  // Authoring: takes the index from the object's name when it is a number.
  void UpdateIndices();
  // Authoring: snaps every marker under the same root to whole x and y
  // (halves to even) at z 0.
  void OrganizePositions();
};
