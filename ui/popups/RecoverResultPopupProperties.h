#pragma once

#include <functional>

#include "services/accounts/cloud_save/SaveSyncTypes.h"
#include "ui/popups/UIPopupProperties.h"

// The recover offer for one decision of the saved-games check: the decision
// and what the recover button does with it.
class RecoverResultPopupProperties : public UIPopupProperties {
  UI_PROPERTIES(RecoverResultPopupProperties)
  RecoverData Data{RecoverStatus::NotAvailable, 0};
  // The recover button calls it with Data.
  std::function<void(const RecoverData&)> OnRecoverBtn;
};
