/*
 * Hands the result popup its items as entity handles, to be resolved with Get() at use.
 */
#pragma once

#include <vector>

#include "generated/MetaEntity.h"
#include "platform/entities/EntityHandle.h"
#include "ui/popups/UIPopupProperties.h"

// The items a merge-all raised.
class MergeAllResultPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(MergeAllResultPopupProperties)
  std::vector<entities::EntityHandle<MetaEntity>> result;
};
