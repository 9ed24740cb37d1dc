#pragma once

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "framework/utils/DateTime.h"
#include "framework/utils/Event.h"
#include "generated/GameEntity.h"
#include "platform/entities/ReactiveSystem.h"

class ActionQueueService;
class AnalyticsHandlerService;
class Contexts;
class IInviteService;
class TutorialService;

// What greets the player once a level is entered: tutorial flows that cannot
// go on here end, rewards brought back are shown, and the popups of the
// daily reward, offers, the drone, invites, running events and chain offers
// are queued one after the other, each under its own conditions.
class EnteredLevelGameStateSystem final : public entities::ReactiveSystem<GameEntity> {
 public:
  // Any of them may be null (no install time: unknown): what needs it is left out.
  struct Services {
    ActionQueueService* actionQueue = nullptr;
    TutorialService* tutorial = nullptr;
    IInviteService* invite = nullptr;
    AnalyticsHandlerService* analytics = nullptr;
    std::function<std::optional<DateTime>()> installTime;
  };

  // The services come from the game's and the app's services at each entry.
  explicit EnteredLevelGameStateSystem(Contexts& contexts);
  EnteredLevelGameStateSystem(Contexts& contexts, Services services);

  // Raised first on every entry.
  static inline Event<EnteredLevelGameStateSystem*> OnEnteredLevel;

  using ReactiveSystem::Execute;

  // Popups this system queues once per run of the game at most.
  bool showedBoostPopup = false;
  bool showedDronePopup = false;
  // The chain steps whose offer was queued, as "<chain id>#<step>": a chain
  // greets once for each step it comes to, not on every return home.
  std::set<std::string> offeredChainSteps;

 protected:
  bool Filter(GameEntity& entity) override;
  void Execute(std::span<GameEntity* const> entities) override;

 private:
  Services Current() const;
  void EndStuckFlows(const Services& services);
  void ShowDungeonReturn(const Services& services);
  void QueueSpawnTimeOffer(const Services& services, DateTime now);
  void PlayCampRewards();
  void QueueEndedEvents(const Services& services);
  void QueueInvite(const Services& services, DateTime now);
  void QueueStartedEvents(const Services& services);
  void QueueChainOffers(const Services& services, DateTime now);

  Contexts& contexts_;
  Services services_;
  bool fromServices_ = true;
};
