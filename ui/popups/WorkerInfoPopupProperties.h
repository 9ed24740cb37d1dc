#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generated/game/combat/items/items.ecs.h"
#include "platform/entities/EntityHandle.h"
#include "ui/popups/UIPopupProperties.h"

class MetaEntity;

// What the worker-info popup shows: a title, the worker's meta entity and
// whether its buttons show.
class WorkerInfoPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(WorkerInfoPopupProperties)
  std::string title;
  entities::EntityHandle<MetaEntity> entity;
  bool showButtons = true;
  // The worker's configuration id and rarity, also for one not owned.
  std::pair<std::string, ItemRarity> itemInfo;
  // The workers to page through; none when opened alone.
  std::optional<std::vector<entities::EntityHandle<MetaEntity>>> workerList;
};
