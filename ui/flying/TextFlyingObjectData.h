#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "ui/flying/FlyingObjectData.h"

// A short text that rises and fades where it starts.
class TextFlyingObjectData : public FlyingObjectData {
 public:
  TextFlyingObjectData() : FlyingObjectData("Prefabs/UI/FlyingObjects/DefaultFlyingText") {}
  std::string text;
};

// "+amount" of an extra resource, with the resource's picture.
class ExtraResourceFlyingObjectData : public FlyingObjectData {
 public:
  ExtraResourceFlyingObjectData() : FlyingObjectData("Prefabs/UI/FlyingObjects/ExtraResourceFlyingObject") {}
  std::string resourceId;
  double amount = 0;
};

// A damage number, placed in world units.
class DamageFlyingObjectData : public FlyingObjectData {
 public:
  DamageFlyingObjectData() : FlyingObjectData("Prefabs/UI/FlyingObjects/DamageFlyingText") {}
  std::string text;
  engine::Vec2 worldPosition;
  engine::Color color{1, 1, 1, 1};
};
