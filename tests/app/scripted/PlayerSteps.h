#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "core/currencies/CurrencyExtensions.h"
#include "core/player_level/PlayerLevelExtensions.h"
#include "ecs/Contexts.h"
#include "generated/MetaContext.h"
#include "generated/core/player_level/player_level.ecs.h"
#include "ui/popups/UIPopupLayer.h"
#include "ui/system/UIControlModule.h"
#include "ui/system/UIManager.h"

// Steps a player takes in a running game; `frames` runs that many frames.
namespace player_steps {

inline UIPopupLayer& Popups() { return *UIManager::GetModule<UIControlModule>()->popupLayer; }

// Closes what is open as a player does, with the back input.
inline void CloseAll(const std::function<void(int)>& frames) {
  for (int i = 0; i < 20 && Popups().HasActivePopup(); ++i) {
    Popups().Back();
    frames(40);
  }
}

// Level-ups one after another, each as the game grants it for its xp.
inline void ReachLevel(int32_t level, const std::function<void(int)>& frames) {
  MetaContext& meta = Contexts::sharedInstance().meta();
  for (int i = 0; i < 40 && meta.playerLevel().currentLevel < level; ++i) {
    CurrencyExtensions::AddCurrency(meta, "xp",
                                    PlayerLevelExtensions::GetRequiredXpToLevelUp(meta.playerLevel().currentLevel));
    frames(30);
    CloseAll(frames);
  }
  ASSERT_EQ(meta.playerLevel().currentLevel, level);
}

}  // namespace player_steps
