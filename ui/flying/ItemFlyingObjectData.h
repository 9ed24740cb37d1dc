#pragma once

#include "platform/entities/EntityHandle.h"
#include "ui/flying/FlyingObjectData.h"

class MetaEntity;

// An item flying to the gear button.
class ItemFlyingObjectData : public FlyingObjectData {
 public:
  using FlyingObjectData::FlyingObjectData;
  entities::EntityHandle<MetaEntity> item;
};
