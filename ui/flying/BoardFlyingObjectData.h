#pragma once

#include <functional>
#include <string>

#include "ui/flying/FlyingObjectData.h"

// A board object flying to its store, shown by its preview.
class BoardFlyingObjectData : public FlyingObjectData {
 public:
  using FlyingObjectData::FlyingObjectData;
  std::string objectId;
  int32_t amount = 0;
  // The record's own, run by the kind after the base record's callback.
  std::function<void()> onReached;

  void Reuse() override {
    FlyingObjectData::Reuse();
    objectId.clear();
    amount = 0;
    onReached = nullptr;
  }
};

// A harvested plant flying to its store, shown by its picture.
class PlantFlyingObjectData : public FlyingObjectData {
 public:
  using FlyingObjectData::FlyingObjectData;
  std::string objectId;
  int32_t amount = 0;
  // The record's own, run by the kind after the base record's callback.
  std::function<void()> onReached;
  // 1 or more replaces the template's speed for this flight.
  int32_t speed = -1;
  // Bends the path downwards.
  bool isDown = false;
};
