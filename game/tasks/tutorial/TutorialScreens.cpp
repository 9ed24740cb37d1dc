#include "game/tasks/tutorial/TutorialScreens.h"

#include <array>
#include <string_view>

namespace {

struct Origin {
  std::string_view eventId;
  TutorialScreens::Screen screen;
};

using enum GameStateChangedTutorialEventData::State;

// Only an event whose every sender runs on one screen is listed: a wrong
// entry would end a flow that could still finish.
constexpr std::array kOrigins{
    // The island: its board, plants, orders, boosters and buildings.
    Origin{"GameStarted", World},
    Origin{"GoldsEarned", World},
    Origin{"CompletedOrder", World},
    Origin{"CompletedProductionOrder", World},
    Origin{"FarmUpgraded", World},
    Origin{"UpgradePlantPopupOpened", World},
    Origin{"PlantUpgraded", World},
    Origin{"EventItemCollected", World},
    Origin{"SeedRainReady", World},
    Origin{"DoubleSeedReady", World},
    Origin{"GiantBoosterReady", World},
    Origin{"BoosterPanelOpened", World},
    Origin{"SeedRainActivated", World},
    Origin{"DoubleSeedActivated", World},
    Origin{"GiantBoosterActivated", World},
    Origin{"CraftInfoOpened", World},
    Origin{"CraftStarted", World},
    Origin{"ProductCollected", World},
    Origin{"ProducerUpgraded", World},
    Origin{"LiveInGameEventTeased", World},
    Origin{"LiveInGameEventStarted", World},
    // The map: its areas and buildings.
    Origin{"CampUpgraded", Map},
    Origin{"BuildingConstructionStarted", Map},
    Origin{"BuildingReady", Map},
    Origin{"PlinkoBallLaunched", Plinko},
};

}  // namespace

bool TutorialScreens::CanCome(const std::string& eventId, Screen screen) {
  for (const Origin& origin : kOrigins)
    if (origin.eventId == eventId) return origin.screen == screen;
  return true;
}
