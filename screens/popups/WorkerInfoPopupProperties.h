#pragma once

#include <string>

#include "ui/popups/UIPopupProperties.h"

class MetaEntity;

// What the worker-info popup shows: a title, the worker's meta entity and
// whether its buttons show.
class WorkerInfoPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(WorkerInfoPopupProperties)
  std::string title;
  MetaEntity* entity = nullptr;
  bool showButtons = false;
};
