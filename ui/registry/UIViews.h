#pragma once

#include "ui/popups/GenericPopupProperties.h"
#include "ui/popups/LevelUpPopupProperties.h"
#include "ui/registry/UIPopupShortcut.h"

// The game's registry of its screens: every popup it shows is named here,
// never by a bare id.
struct UIViews {
  struct Popup {
    static inline UIPopupShortcut<GenericPopupProperties> Generic{"generic_popup"};
    static inline UIPopupShortcut<LevelUpPopupProperties> LevelUp{"level_up_popup"};
    static inline UIPopupShortcut<FeatureUnlockPopupProperties> FeatureUnlock{"feature_unlock_popup"};
  };
};
