/*
 * Assembles the fishing feature from its systems. Their order carries the round:
 * StartFishingSystem comes before CompleteFishingSystem, so a round that reaches the surface can
 * be scored in the same pass, and steering follows the hook's own movement.
 */
#include "game/events/fishing/FishingSystems.h"

#include <memory>

#include "game/events/fishing/FishingGameStateSystems.h"
#include "game/events/fishing/FishingRoundSystems.h"
#include "game/events/mini_games/MiniGameTicketSpawnSystem.h"

FishingSystems::FishingSystems(Contexts& contexts) : Feature("FishingSystems") {
  Add(std::make_unique<EnteringFishingGameStateSystem>(contexts));
  Add(std::make_unique<ExitedFishingGameStateSystem>(contexts));
  Add(std::make_unique<MiniGameTicketSpawnSystem>(contexts));
  Add(std::make_unique<StartFishingSystem>(contexts));
  Add(std::make_unique<FishingInputSystem>(contexts));
  Add(std::make_unique<FishMoveSystem>(contexts));
  Add(std::make_unique<CompleteFishingSystem>(contexts));
}
