#pragma once

#include <cstdint>

#include "ui/flying/FlyingObjectData.h"

// A score number flying from where it was made to the score counter.
class ScoreFlyingObjectData : public FlyingObjectData {
 public:
  ScoreFlyingObjectData() : FlyingObjectData("Prefabs/UI/FlyingObjects/ScoreFlyingText") {
    startId = "AddScore";
    targetId = "CurrentScore";
  }
  int32_t score = 0;
};

// Pieces collected in an event, flying to the event's counter.
class PieceCollectEventFlyingObjectData : public FlyingObjectData {
 public:
  using FlyingObjectData::FlyingObjectData;
  int32_t amount = 0;
};
